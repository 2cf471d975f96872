#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace meowt::devserver {

// The PEM files of a throw-away test CA and a server certificate it signed for 127.0.0.1
// and localhost.
struct TestCertificates {
  std::string caFile;    // the CA certificate a client trusts
  std::string certFile;  // the server certificate
  std::string keyFile;   // the server's private key
};

// Makes a fresh CA and server certificate (P-256 keys, valid from a day ago for 30 days)
// in `folder` (created if needed). Each call makes a new CA, so two calls give two CAs that
// do not trust each other. Returns nothing and sets `error` on failure.
std::optional<TestCertificates> MakeTestCertificates(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace meowt::devserver
