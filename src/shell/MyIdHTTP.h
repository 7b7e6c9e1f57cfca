#pragma once
#include <atomic>
#include <cstddef>
#include <string>

// The blocking HTTP(S) client of one pool worker, on libcurl. Sends GET with exactly the headers
// Host, Accept, Accept-Encoding and User-Agent, follows at most 14 redirects, verifies certificates
// of https servers, and decodes gzip and deflate bodies, since it announces them. A body larger than
// the cap, counted after decoding, ends the request as a failure with a memo line.
class TMyIdHTTP {
 public:
  // The server list is a few kilobytes; nothing the client downloads comes near this.
  static constexpr size_t kMaxBodyBytes = size_t{8} << 20;

  struct Options {
    long connectTimeoutMs = 15000;
    long transferTimeoutMs = 60000;
    // When set and true, a request in progress is given up (shut-down).
    const std::atomic<bool>* abort = nullptr;
    // Certificates to trust instead of the system's (tests with their own certificate).
    std::string caFile;
    // The largest body taken, after gzip or deflate decoding.
    size_t maxBodyBytes = kMaxBodyBytes;
  };

  static constexpr long kMaxRedirects = 14;

  explicit TMyIdHTTP(Options options);
  ~TMyIdHTTP();
  TMyIdHTTP(const TMyIdHTTP&) = delete;
  TMyIdHTTP& operator=(const TMyIdHTTP&) = delete;

  // GET url; true with the body on a final 2xx answer, false on any failure.
  bool Get(const std::string& url, std::string& body);
  // Why the last Get failed, empty after a success.
  const std::string& LastError() const { return lastError_; }

  // Once per process, before any worker starts.
  static void GlobalInit();

 private:
  Options options_;
  void* curl_ = nullptr;
  struct curl_slist* headers_ = nullptr;
  std::string lastError_;
};
