// A stand-in for the Baidu translation service on the loopback interface, for
// tests and the sample run: nothing here talks to the real service.
//
// It answers GET /api/trans/vip/translate with exactly the six parameters
// appid, q, from (en), to (zh), salt (32768..65536) and sign, in this order,
// and checks the signature with its own test credentials. A good request is
// answered {"from":"en","to":"zh","trans_result":[{"src":q,"dst":"译：" + q}]}.
// Some texts ask for a misbehaving service instead:
//   "standin error"     an error reply, error_code 54003 "Invalid Access Limit"
//   "standin refuse"    an account error, error_code 54004 "Insufficient balance"
//   "standin not json"  a body that is not JSON
//   "standin close"     the connection closed without a reply
//   "standin slow"      the translation, after `slow_ms`
//   "standin empty"     an empty trans_result
//   "standin blank"     an empty translation
//   "standin long"      a translation of 1000 characters, in a small body
//   "standin huge"      a translation of 3 MiB, its length announced
//   "standin flood"     a translation of up to 32 MiB, streamed without an
//                       announced length until the client stops reading
// With the lines form on (set_lines; the program always has it), a `q` of
// several lines that are not blank (joined by "\n") is translated line by
// line, as the service does: one
// entry per line that is not blank, `src` the line without its leading and
// trailing blanks. A line "standin mismatch" comes back with another `src`
// (so does the text alone, where `src` is not looked at).
// An unknown app id gets error 52003 "UNAUTHORIZED USER", a wrong signature
// 54001 "Invalid Sign", any other fault in the request 54000 with its reason.
// Each connection carries one request and is closed after the reply.
//
// The service keeps an account of what it translated: the requests and the
// characters of their `q` (code points), also answered to GET /standin/stats
// as {"characters":…,"refused":…,"requests":…}. It can limit the requests
// per second (more in any one-second window get error 54003, and are not
// counted), and can refuse the next requests with an error code of choice.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace standin {

inline constexpr const char* app_id = "standin-app";
inline constexpr const char* secret_key = "standin-key";

class Service {
 public:
  Service() = default;
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Listens on 127.0.0.1:`port` (0: a free port) and serves on a thread of
  // its own until stop(). False with `err` filled when it cannot listen.
  bool start(int port, std::string& err);
  void stop();
  int port() const { return port_; }

  // How long "standin slow" waits before it answers.
  void set_slow_ms(int ms) { slow_ms_ = ms; }

  // Whether a `q` of several lines gets one entry per line (otherwise one
  // entry for the whole of it).
  void set_lines(bool on) { lines_ = on; }

  // At most `n` translated requests in any one-second window; 0: no limit.
  void set_requests_per_second(int n) { requests_per_second_ = n; }
  // The next `n` good requests get the error `code` (e.g. "54003").
  void refuse_next(int n, const std::string& code);

  // Requests translated, the characters of their `q`, and requests refused
  // for the rate or by refuse_next.
  long long translated_requests() const { return translated_requests_; }
  long long characters() const { return characters_; }
  long long refused() const { return refused_; }

  // The request heads received so far (request line and header lines), and
  // the number of connections accepted.
  std::vector<std::string> requests() const;
  int connections() const { return connections_; }

  // The bytes of the last flood's body that the client took before it
  // closed the connection (all of them when it never did). Valid once the
  // request has been answered (stop() waits for that).
  long long flood_sent() const { return flood_sent_; }

 private:
  void serve();
  void answer(int fd);
  void flood(int fd);

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> slow_ms_{3000};
  std::atomic<int> connections_{0};
  std::thread acceptor_;
  std::atomic<int> active_{0};  // connections being answered
  std::atomic<long long> flood_sent_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::atomic<bool> lines_{false};
  std::atomic<int> requests_per_second_{0};
  std::vector<long long> recent_ms_;  // starts of the requests translated in the last second
  int refuse_left_ = 0;
  std::string refuse_code_;
  std::atomic<long long> translated_requests_{0};
  std::atomic<long long> characters_{0};
  std::atomic<long long> refused_{0};
};

// How the stand-in answers one request.
struct Reply {
  std::string body;          // "" for a connection closed without a reply
  bool delay = false;        // wait `slow_ms` first
  bool flood = false;        // stream the flood's body instead of `body`
  long long characters = 0;  // of `q`, when the reply is a translation
};

// The size of the flood's body when nobody stops it.
inline constexpr long long flood_bytes = 32LL << 20;

// What the stand-in answers to the request target `target`.
// What the stand-in answers to the request target `target`; `lines`: the
// lines form.
Reply reply_for(const std::string& target, bool lines = false);

}  // namespace standin
