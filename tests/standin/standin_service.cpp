#include "standin_service.h"

#include <chrono>

#include "bao_bao_1/json_text.h"
#include "loopback_socket.h"
#include "BaiduTranslate/request_target.h"

namespace standin {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// `text` with its %XX sequences decoded; false for a broken sequence.
bool percent_decode(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || hex_digit(text[i + 1]) < 0 || hex_digit(text[i + 2]) < 0) return false;
    out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
    i += 2;
  }
  return true;
}

std::string error_reply(const std::string& code, const std::string& message) {
  json::Object reply;
  reply.set("error_code", json::Value::make_string(code));
  reply.set("error_msg", json::Value::make_string(message));
  return json::to_text(reply);
}

std::string translation_reply(const std::string& q, const std::string& dst) {
  json::Object item;
  item.set("src", json::Value::make_string(q));
  item.set("dst", json::Value::make_string(dst));
  std::vector<json::Value> items;
  items.push_back(json::Value::make_object(std::move(item)));
  json::Object reply;
  reply.set("from", json::Value::make_string("en"));
  reply.set("to", json::Value::make_string("zh"));
  reply.set("trans_result", json::Value::make_array(std::move(items)));
  return json::to_text(reply);
}

}  // namespace

std::string reply_for(const std::string& target, bool& delay) {
  delay = false;
  const std::string path = "/api/trans/vip/translate?";
  if (target.compare(0, path.size(), path) != 0) return error_reply("54000", "unknown path");
  const char* const names[] = {"appid", "q", "from", "to", "salt", "sign"};
  std::string values[6];
  std::size_t at = path.size();
  for (int i = 0; i < 6; ++i) {
    const std::string prefix = std::string(i == 0 ? "" : "&") + names[i] + "=";
    if (target.compare(at, prefix.size(), prefix) != 0) return error_reply("54000", "parameters out of order");
    at += prefix.size();
    const std::size_t end = i == 5 ? target.size() : target.find('&', at);
    if (end == std::string::npos) return error_reply("54000", "parameters missing");
    values[i] = target.substr(at, end - at);
    at = end;
  }
  std::string q;
  if (!percent_decode(values[1], q) || q.empty()) return error_reply("54000", "q is empty or badly encoded");
  if (values[2] != "en" || values[3] != "zh") return error_reply("54000", "from/to is not en/zh");
  int salt = 0;
  try {
    salt = std::stoi(values[4]);
  } catch (...) {
    return error_reply("54000", "salt is not a number");
  }
  if (salt < 32768 || salt > 65536) return error_reply("54000", "salt out of range");
  if (values[0] != app_id) return error_reply("52003", "UNAUTHORIZED USER");
  if (values[5] != md5_hex(values[0] + q + values[4] + secret_key)) return error_reply("54001", "Invalid Sign");
  if (q == "standin error") return error_reply("54003", "Invalid Access Limit");
  if (q == "standin refuse") return error_reply("54004", "Insufficient balance");
  if (q == "standin not json") return "<html>busy</html>";
  if (q == "standin close") return std::string();
  if (q == "standin empty") return R"({"trans_result":[]})";
  delay = q == "standin slow";
  return translation_reply(q, "译：" + q);
}

Service::~Service() { stop(); }

bool Service::start(int port, std::string& err) {
  listen_fd_ = loopback::listen_on(port, port_, err);
  if (listen_fd_ < 0) return false;
  stopping_ = false;
  acceptor_ = std::thread([this] { serve(); });
  return true;
}

void Service::stop() {
  stopping_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  while (active_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  loopback::close_socket(listen_fd_);
  listen_fd_ = -1;
}

std::vector<std::string> Service::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void Service::serve() {
  while (!stopping_) {
    const int fd = loopback::accept_within(listen_fd_, 50);
    if (fd < 0) continue;
    ++connections_;
    ++active_;
    std::thread([this, fd] {
      answer(fd);
      --active_;
    }).detach();
  }
}

void Service::answer(int fd) {
  std::string head;
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    if (!loopback::read_some(fd, head, 5000)) break;
  }
  const std::size_t end = head.find("\r\n\r\n");
  if (end == std::string::npos) {
    loopback::close_socket(fd);
    return;
  }
  head.resize(end);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(head);
  }
  std::string body;
  bool delay = false;
  const std::size_t space = head.find(' '), second = head.find(' ', space + 1);
  if (head.compare(0, 4, "GET ") != 0 || second == std::string::npos) {
    body = error_reply("54000", "not a GET request");
  } else {
    body = reply_for(head.substr(space + 1, second - space - 1), delay);
  }
  if (delay) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(slow_ms_);
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!body.empty()) {
    loopback::write_all(fd,
                        "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=utf-8\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  }
  loopback::close_socket(fd);
}

}  // namespace standin
