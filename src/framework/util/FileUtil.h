#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/json/JsonUtil.h"

namespace Framework {

// File helpers beside JsonUtil: a record's bytes in and out of files, and MD5 digests of a
// file or of bytes. All static; callable from any thread. Unlike the rest of the framework
// the digests throw on failure (std::runtime_error with the texts below), for callers that
// check a download against its published digest and must not take an empty text for one.
class FileUtil {
public:
  // The record as bytes (its JSON text, UTF-8).
  template <class T>
  static std::vector<std::uint8_t> Serialize(const T& obj) {
    return JsonUtil::SerializeObjToBytes(obj);
  }
  // The record read back from Serialize's bytes; nothing (logged) for bytes that are not one.
  template <class T>
  static std::optional<T> Deserialize(std::span<const std::uint8_t> byteArray) {
    return JsonUtil::DeserializeBytesToObj<T>(byteArray);
  }
  // Replaces the file at `path` with Serialize(obj); false (logged) on failure.
  template <class T>
  static bool WriteObjToFile(const std::string& path, const T& obj) {
    return JsonUtil::WriteObjToFile(path, obj);
  }
  // A JSON file read as a T, as JsonUtil::ReadObjFromFile does (a missing file is logged).
  template <class T>
  static std::optional<T> ReadJsonStrFromFile(const std::string& path) {
    return JsonUtil::ReadObjFromFile<T>(path);
  }

  // The MD5 digest of the file's contents as 32 lower-case hexadecimal digits. Throws
  // std::runtime_error("md5file() fail, error:" + the failure's message + `file`) when the
  // file cannot be read or digested.
  static std::string md5file(const std::string& file);
  // The MD5 digest of `bytedata` as 32 lower-case hexadecimal digits. Throws
  // std::runtime_error("GetMD5Hash() fail,error:" + the failure's message) when the digest
  // cannot be made.
  static std::string md5byte(std::span<const std::uint8_t> bytedata);
};

}  // namespace Framework
