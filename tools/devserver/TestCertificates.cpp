/*
 * Creates a throwaway certificate authority and a server certificate for the loopback address, and
 * writes them with the server's key as PEM files. MakeTestCertificates() makes both keys, lets
 * MakeCert() sign the authority with its own key and the server certificate with the authority's,
 * then stores the results through WritePem(). A client that trusts the written CA file can verify
 * the server.
 */
#include "devserver/TestCertificates.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace meowt::devserver {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Takes the oldest entry off OpenSSL's error queue, which is usually the first cause.
std::string OpenSslError(const char* what) {
  char buffer[256] = {};
  ERR_error_string_n(ERR_get_error(), buffer, sizeof buffer);
  return std::string(what) + ": " + buffer;
}

Key MakeKey() { return Key(EVP_EC_gen("P-256")); }

// The context supplies what the values refer to: "hash" is computed from the subject's public key,
// and "keyid:always" copies the issuer's key identifier. X509_add_ext stores a copy, so the
// extension is freed here.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// A null issuer makes the certificate self-signed, and issuerKey must then be its own key. Returns
// null when an extension or the signature fails.
Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa) {
  Cert cert(X509_new());
  if (!cert) return nullptr;
  // Versions count from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the number within 16 encoded bytes, with no extra sign byte.
  serial[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Starting a day early tolerates a client clock that runs somewhat behind.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Meowt test"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509* signer = issuer != nullptr ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  bool ok = true;
  if (isCa) {
    ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    ok = ok && AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server certificate's authority key identifier is copied from this one, so the CA needs
    // it first.
    ok = ok && AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    ok = ok && AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    ok = ok && AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    ok = ok && AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    ok = ok && AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
  }
  // Signing comes last because the signature covers all the fields and extensions set above.
  if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) return nullptr;
  return cert;
}

// Writes the certificate when one is given, otherwise the key, unencrypted. The result of fclose
// counts too, since buffered bytes may fail to reach the disk only then.
bool WritePem(const std::filesystem::path& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = cert != nullptr ? PEM_write_X509(f, cert) == 1 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

std::optional<TestCertificates> MakeTestCertificates(const std::filesystem::path& folder, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<TestCertificates> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("cannot create " + folder.string() + ": " + ec.message());

  // The CA key is never written out, so each call makes a new authority and clients must load the
  // new CA file.
  Key caKey = MakeKey();
  Key serverKey = MakeKey();
  if (!caKey || !serverKey) return fail(OpenSslError("key generation failed"));
  Cert ca = MakeCert(caKey.get(), "Meowt Test CA", nullptr, caKey.get(), true);
  if (!ca) return fail(OpenSslError("CA certificate failed"));
  Cert server = MakeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), false);
  if (!server) return fail(OpenSslError("server certificate failed"));

  TestCertificates out{(folder / "ca.pem").string(), (folder / "server.pem").string(), (folder / "server.key").string()};
  if (!WritePem(out.caFile, ca.get(), nullptr) || !WritePem(out.certFile, server.get(), nullptr) ||
      !WritePem(out.keyFile, nullptr, serverKey.get()))
    return fail("cannot write the PEM files in " + folder.string());
  std::filesystem::permissions(out.keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  return out;
}

}  // namespace meowt::devserver
