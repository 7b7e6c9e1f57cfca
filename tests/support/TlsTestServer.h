#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace testsupport {

// An HTTPS server on 127.0.0.1 for certificate checks: the openssl command-line tool serving its
// status page with a fresh self-signed certificate for 127.0.0.1. Available() is false when the
// tool is missing or does not start.
class TlsTestServer {
 public:
  TlsTestServer();
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  bool Available() const { return ready_; }
  uint16_t Port() const { return port_; }
  // The self-signed certificate, for a client that should trust it.
  const std::string& CertificateFile() const { return certFile_; }

 private:
  std::string folder_;
  std::string certFile_;
  uint16_t port_ = 0;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace testsupport
