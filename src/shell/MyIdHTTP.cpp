/*
 * Performs blocking GET requests on a single curl handle that is set up in the constructor and
 * reused by each Get. During a transfer curl calls back into AppendBody, which collects the body
 * up to the cap, and CheckAbort, which reads the shut-down flag. Get then turns the outcome into
 * true with a body, or false with a reason in lastError_. An object serves one thread at a time,
 * since handle and error text are shared by its calls without a lock.
 */
#include "shell/MyIdHTTP.h"

#include <curl/curl.h>

#include <mutex>

#include "runtime/MemoLines.h"

namespace {

// The body so far and its cap; curl hands over decoded bytes, so the cap holds after decompression.
struct BodySink {
  std::string bytes;
  size_t limit = 0;
  bool overLimit = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<BodySink*>(target);
  const size_t n = size * count;
  // Subtracting cannot wrap, because bytes grows only after this test and so stays within limit.
  // With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 is refused whole.
  if (n > sink->limit - sink->bytes.size()) {
    sink->overLimit = true;
    return 0;  // a short count makes curl stop the transfer
  }
  sink->bytes.append(data, n);
  return n;
}

int CheckAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(flag);
  // A nonzero result makes curl give up the transfer, and Get returns false. Without a flag the
  // request runs on.
  return abort && abort->load() ? 1 : 0;
}

}  // namespace

void TMyIdHTTP::GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

TMyIdHTTP::TMyIdHTTP(Options options) : options_(options) {
  GlobalInit();
  CURL* curl = curl_easy_init();
  curl_ = curl;
  // The object stays usable without a handle: Get sees the null and reports failure.
  if (!curl) return;
  headers_ = curl_slist_append(headers_,
                               "Accept: text/html, image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
  headers_ = curl_slist_append(headers_, "Accept-Encoding: gzip, deflate");
  headers_ = curl_slist_append(headers_, "User-Agent: Mozilla/4.0");
  // curl keeps the pointer and does not copy the list, so headers_ must live as long as the handle
  // uses it.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers_);
  // Decode what the header above announces (the header itself comes from the list).
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
  // Keeps curl from using signals for its timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.transferTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  // A stated length over the cap fails before any byte is taken.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  // Despite its name this is needed for the abort: curl calls the progress function only when the
  // option is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(options_.abort));
}

TMyIdHTTP::~TMyIdHTTP() {
  // The handle goes before the header list it still points to.
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
  curl_slist_free_all(headers_);
}

bool TMyIdHTTP::Get(const std::string& url, std::string& body) {
  lastError_.clear();
  CURL* curl = static_cast<CURL*>(curl_);
  if (!curl) {
    lastError_ = "no HTTP client";
    return false;
  }
  BodySink sink;
  sink.limit = options_.maxBodyBytes;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // The sink lives on this call's stack, so its address must be set anew for each request.
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(curl);
  // Tested before the general error, because a refused chunk would otherwise be reported as a mere
  // write error.
  if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    lastError_ = "body larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    Memo1.Add("HTTP " + url + ": " + lastError_ + ", download stopped");
    return false;
  }
  if (code != CURLE_OK) {
    lastError_ = curl_easy_strerror(code);
    return false;
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // Redirects were already followed, so this is the last answer's status; a 404, for instance, is
  // a completed transfer but still a failure.
  if (status < 200 || status > 299) {
    lastError_ = "HTTP status " + std::to_string(status);
    return false;
  }
  // The caller's body is replaced on success alone and keeps its old content after a failure.
  body = std::move(sink.bytes);
  return true;
}
