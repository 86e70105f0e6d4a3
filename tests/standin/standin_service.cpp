/*
 * Answers HTTP requests on a loopback port the way a translation service would. One acceptor
 * thread gives each connection to a detached thread, which reads the request head, records it and
 * has reply_for work out a Reply from the target alone. Only then do the refusals, the rate limit,
 * the delay and the flood come in, since they need the service's state. The mutex guards the
 * recorded heads, the recent start times and the pending refusals; the counters are atomics.
 * stop() relies on active_ to wait for the detached threads.
 */
#include "standin_service.h"

#include <chrono>

#include "bao_bao_1/json_text.h"
#include "loopback_socket.h"
#include "BaiduTranslate/plain_english.h"
#include "BaiduTranslate/request_target.h"
#include "BaiduTranslate/service_reply.h"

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
    // Only % is special: a + stays a plus sign and is not turned into a space.
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%4" at the end has i + 2 equal to the size and is
    // rejected.
    if (i + 2 >= text.size() || hex_digit(text[i + 1]) < 0 || hex_digit(text[i + 2]) < 0) return false;
    // For "%E8" this is 14 * 16 + 8 = 232, one byte of a UTF-8 character; the bytes join up again
    // in `out`.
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

std::string lines_reply(const std::string& q) {
  std::vector<json::Value> items;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = q.find('\n', begin);
    const std::string line(
        trim_whitespace(q.substr(begin, end == std::string::npos ? std::string::npos : end - begin)));
    // Blank lines leave no entry, so "a\n\nb" gives two items, and a client cannot match them to
    // lines by position alone.
    if (!line.empty()) {
      json::Object item;
      item.set("src", json::Value::make_string(line == "standin mismatch" ? "standin mismatched" : line));
      item.set("dst", json::Value::make_string("译：" + line));
      items.push_back(json::Value::make_object(std::move(item)));
    }
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  json::Object reply;
  reply.set("from", json::Value::make_string("en"));
  reply.set("to", json::Value::make_string("zh"));
  reply.set("trans_result", json::Value::make_array(std::move(items)));
  return json::to_text(reply);
}

// The lines of `q` that are not blank.
int lines_with_text(const std::string& q) {
  int n = 0;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = q.find('\n', begin);
    if (!trim_whitespace(q.substr(begin, end == std::string::npos ? std::string::npos : end - begin)).empty()) ++n;
    if (end == std::string::npos) return n;
    begin = end + 1;
  }
}

// The steady clock keeps the one-second window right when the system time is changed.
long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The checks run from form to identity: path, parameter order, text, languages and salt first,
// then the app id, and the signature last. The special texts are looked at only after that, so
// even a test of misbehaviour needs a correctly signed request.
Reply reply_for(const std::string& target, bool lines) {
  const std::string path = "/api/trans/vip/translate?";
  if (target.compare(0, path.size(), path) != 0) return {error_reply("54000", "unknown path")};
  const char* const names[] = {"appid", "q", "from", "to", "salt", "sign"};
  std::string values[6];
  std::size_t at = path.size();
  for (int i = 0; i < 6; ++i) {
    // Each later prefix starts with the & at which the previous value ended, so a missing, extra
    // or swapped parameter fails the comparison.
    const std::string prefix = std::string(i == 0 ? "" : "&") + names[i] + "=";
    if (target.compare(at, prefix.size(), prefix) != 0) return {error_reply("54000", "parameters out of order")};
    at += prefix.size();
    // The last value runs to the end of the target, so anything appended after the signature
    // becomes part of it and fails the signature check.
    const std::size_t end = i == 5 ? target.size() : target.find('&', at);
    if (end == std::string::npos) return {error_reply("54000", "parameters missing")};
    values[i] = target.substr(at, end - at);
    at = end;
  }
  std::string q;
  if (!percent_decode(values[1], q) || q.empty()) return {error_reply("54000", "q is empty or badly encoded")};
  if (values[2] != "en" || values[3] != "zh") return {error_reply("54000", "from/to is not en/zh")};
  int salt = 0;
  try {
    salt = std::stoi(values[4]);
  } catch (...) {
    return {error_reply("54000", "salt is not a number")};
  }
  if (salt < 32768 || salt > 65536) return {error_reply("54000", "salt out of range")};
  if (values[0] != app_id) return {error_reply("52003", "UNAUTHORIZED USER")};
  // Signed over the decoded text, not its %XX form, with the salt exactly as it was sent.
  if (values[5] != md5_hex(values[0] + q + values[4] + secret_key)) return {error_reply("54001", "Invalid Sign")};
  if (q == "standin error") return {error_reply("54003", "Invalid Access Limit")};
  if (q == "standin refuse") return {error_reply("54004", "Insufficient balance")};
  if (q == "standin not json") return {"<html>busy</html>"};
  if (q == "standin close") return {std::string()};
  if (q == "standin empty") return {R"({"trans_result":[]})"};
  if (q == "standin blank") return {translation_reply(q, "")};
  if (q == "standin long") return {translation_reply(q, std::string(1000, 'x'))};
  if (q == "standin huge") return {translation_reply(q, std::string(std::size_t(3) << 20, 'x'))};
  // 16 is the length of "standin mismatch"; being above 0, it makes this reply count as a
  // translation in the account and the rate limit.
  if (q == "standin mismatch") return {translation_reply("standin mismatched", "译：" + q), false, false, 16};
  const long long characters = static_cast<long long>(count_characters(q));
  // With a single line that is not blank, the whole text goes back as one entry, untrimmed, as it
  // does with the lines form off.
  if (lines && lines_with_text(q) > 1) return {lines_reply(q), false, false, characters};
  Reply reply{translation_reply(q, "译：" + q)};
  reply.characters = characters;
  reply.delay = q == "standin slow";
  reply.flood = q == "standin flood";
  return reply;
}

Service::~Service() { stop(); }

bool Service::start(int port, std::string& err) {
  // The descriptor and port are set before the thread starts, so serve() and port() see them
  // without a lock.
  listen_fd_ = loopback::listen_on(port, port_, err);
  if (listen_fd_ < 0) return false;
  stopping_ = false;
  acceptor_ = std::thread([this] { serve(); });
  return true;
}

void Service::stop() {
  // The order matters. The flag ends the accept loop and cuts slow waits short; after the join no
  // new connection can raise active_, so zero is final; only then is the listener closed, when
  // nobody polls it any more. A second call finds nothing to join and -1 to close, and does no
  // harm.
  stopping_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  while (active_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  loopback::close_socket(listen_fd_);
  listen_fd_ = -1;
}

void Service::refuse_next(int n, const std::string& code) {
  // Count and code change under one lock, so no request is refused with the code of an earlier
  // call.
  std::lock_guard<std::mutex> lock(mutex_);
  refuse_left_ = n;
  refuse_code_ = code;
}

std::vector<std::string> Service::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void Service::serve() {
  while (!stopping_) {
    // The short wait bounds how long stop() waits for this loop to see the flag.
    const int fd = loopback::accept_within(listen_fd_, 50);
    if (fd < 0) continue;
    ++connections_;
    // Raised before the thread exists; if the thread did it, stop() could see zero and return
    // while an answer was about to start.
    ++active_;
    std::thread([this, fd] {
      answer(fd);
      // The last use of the service in this thread: once it is zero, the object may be destroyed.
      --active_;
    }).detach();
  }
}

void Service::answer(int fd) {
  std::string head;
  // A head of 64 KiB without its closing blank line is given up, as is a client that sends nothing
  // for 5 seconds.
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
    // Recorded before it is parsed, so malformed requests and stats queries appear in requests()
    // too.
    requests_.push_back(head);
  }
  Reply reply;
  // With no space at all, space + 1 wraps to 0, the second search fails as well and the request is
  // refused. For "GET /x HTTP/1.1" the spaces are at 3 and 6, and the target is the 2 characters
  // from 4.
  const std::size_t space = head.find(' '), second = head.find(' ', space + 1);
  if (head.compare(0, 4, "GET ") != 0 || second == std::string::npos) {
    reply.body = error_reply("54000", "not a GET request");
  } else {
    const std::string target = head.substr(space + 1, second - space - 1);
    if (target == "/standin/stats") {
      reply.body = "{\"characters\":" + std::to_string(characters_) + ",\"refused\":" + std::to_string(refused_) +
                   ",\"requests\":" + std::to_string(translated_requests_) + "}";
    } else {
      reply = reply_for(target, lines_);
    }
  }
  // Only replies that carry a character count pass here, so faulty requests, stats queries and
  // texts such as "standin empty" use up neither a refusal nor a place in the window.
  if (reply.characters > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    const long long now = now_ms();
    // Drops the times that are a second old or more, in place. With a limit of 2 and starts at
    // 4200 and 4900, a request at 5000 is refused; at 5200 the first is exactly 1000 old, falls
    // out, and the request passes.
    std::size_t keep = 0;
    for (const long long at : recent_ms_)
      if (now - at < 1000) recent_ms_[keep++] = at;
    recent_ms_.resize(keep);
    if (refuse_left_ > 0) {
      --refuse_left_;
      ++refused_;
      // Replaces the whole Reply, so delay and flood are cleared and a refused "standin slow" is
      // answered at once.
      reply = {error_reply(refuse_code_, "refused by the stand-in")};
    } else if (requests_per_second_ > 0 && static_cast<int>(recent_ms_.size()) >= requests_per_second_) {
      ++refused_;
      reply = {error_reply("54003", "Invalid Access Limit")};
    } else {
      // Refused requests are not entered, so a client that keeps retrying does not lengthen its
      // own wait.
      recent_ms_.push_back(now);
      ++translated_requests_;
      characters_ += reply.characters;
    }
  }
  if (reply.delay) {
    // Waits in short steps outside the lock, so other requests go on and stop() is not held up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(slow_ms_);
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (reply.flood) {
    flood(fd);
  } else if (!reply.body.empty()) {
    // The length is in bytes, as HTTP requires, not in characters. An empty body sends nothing,
    // not even a header.
    loopback::write_all(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=utf-8\r\nContent-Length: " +
                                std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
  }
  loopback::close_socket(fd);
}

void Service::flood(int fd) {
  // The body ends where the connection does: no length is announced.
  flood_sent_ = 0;
  if (!loopback::write_all(fd,
                           "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=utf-8\r\n"
                           "Connection: close\r\n\r\n"))
    return;
  const std::string open = R"({"trans_result":[{"dst":")", close = R"("}]})";
  const std::string chunk(64 << 10, 'x');
  long long sent = 0;
  bool taken = loopback::write_all(fd, open);
  // The frame takes 25 + 4 bytes, so a 512th chunk of 64 KiB would pass the 32 MiB limit and the
  // loop ends after 511.
  while (taken && sent + static_cast<long long>(open.size() + close.size() + chunk.size()) <= flood_bytes) {
    taken = loopback::write_all(fd, chunk);
    if (taken) sent += static_cast<long long>(chunk.size());
  }
  if (taken) taken = loopback::write_all(fd, close);
  // A stream cut short is recorded by its whole chunks only; one taken to the end is recorded as
  // flood_bytes.
  flood_sent_ = taken ? flood_bytes : sent;
}

}  // namespace standin
