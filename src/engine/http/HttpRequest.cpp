/*
 * Builds GET and POST requests as plain values, leaving time-outs, redirects and size limits at
 * their defaults for the caller to adjust.
 */
#include "engine/http/HttpRequest.h"

namespace engine {

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

HttpRequest HttpRequest::PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.formFields = std::move(fields);
  return r;
}

HttpRequest HttpRequest::PostBody(std::string url, std::string body, std::string contentType) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = std::move(body);
  // An empty type adds no header, which leaves the choice to libcurl.
  if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
  return r;
}

}  // namespace engine
