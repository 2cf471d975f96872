#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The HTTP methods the client sends.
enum class HttpMethod { Get, Post };

// One request for HttpClient::Send: what to send and how long to wait. A plain value; the
// client copies it when the transfer starts.
struct HttpRequest {
  // GET or POST.
  HttpMethod method = HttpMethod::Get;
  // The absolute http:// or https:// address.
  std::string url;
  // Extra request headers, sent in this order ("Content-Type", "application/json").
  std::vector<std::pair<std::string, std::string>> headers;
  // The raw upload of a POST (ignored for GET); see also formFields.
  std::string body;
  // Form fields of a POST; when not empty they replace `body`, URL-encoded as
  // application/x-www-form-urlencoded.
  std::vector<std::pair<std::string, std::string>> formFields;
  // Limit on the whole transfer in milliseconds; 0 waits as long as the server takes.
  long timeoutMs = 0;
  // Limit on connecting (TCP and TLS set-up) in milliseconds; 0 uses the overall limit.
  long connectTimeoutMs = 0;
  // Follows up to this many redirects; 0 follows none. A redirect never leaves HTTPS.
  int maxRedirects = 8;
  // Refuses answers whose body grows past this many bytes (a hostile or broken server
  // cannot fill the memory).
  std::size_t maxBodyBytes = 16 * 1024 * 1024;
  // Decodes the body as an image on the worker thread (HttpResponse::image).
  bool decodeImage = false;

  // A GET of `url`.
  static HttpRequest Get(std::string url);
  // A POST of form fields to `url`.
  static HttpRequest PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields);
  // A POST of a raw body with the given content type to `url`.
  static HttpRequest PostBody(std::string url, std::string body, std::string contentType);
};

}  // namespace engine
