#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/json/JsonCodec.h"

namespace Framework {

// Turns records (MEOWT_RECORD) and other supported values into JSON text and back, and
// reads and writes JSON files. Writing is compact with members in declaration order;
// reading is lenient: missing members keep the record's defaults, unknown members are
// ignored, and a member of the wrong kind keeps its default with an error log. Text that is
// empty, is the word null or is not JSON gives no record. Errors go to the engine's error
// log in every build. All static; callable from any thread.
class JsonUtil {
public:
  // The JSON text of `obj`; the empty string if writing failed (logged).
  template <class T>
  static std::string SerializeObjToJson(const T& obj) {
    try {
      std::string out;
      JsonCodec<T>::Write(out, obj);
      return out;
    } catch (const std::exception& e) {
      LogWriteError(TypeName<T>(), e.what());
      return {};
    }
  }
  // The JSON text of `*obj`, or "null" for an absent object.
  template <class T>
  static std::string SerializeObjToJson(const T* obj) {
    return obj == nullptr ? std::string("null") : SerializeObjToJson(*obj);
  }

  // The value read from `strJson`, or nothing (see the class comment).
  template <class T>
  static std::optional<T> DeserializeJsonToObj(std::string_view strJson) {
    const std::string_view name = TypeName<T>();
    try {
      std::optional<nlohmann::json> document = Parse(strJson, name);
      if (!document || document->is_null()) return std::nullopt;
      T value{};
      JsonReadContext context(name);
      const bool ok = JsonCodec<T>::Read(*document, value, context);
      if (!context.Errors().empty()) LogReadErrors(name, context);
      if (!ok) return std::nullopt;
      return value;
    } catch (const std::exception& e) {
      LogParseError(name, e.what());
      return std::nullopt;
    }
  }

  // The UTF-8 bytes of SerializeObjToJson(obj).
  template <class T>
  static std::vector<std::uint8_t> SerializeObjToBytes(const T& obj) {
    const std::string text = SerializeObjToJson(obj);
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }
  // Nothing for an absent object, else the bytes of `*obj`.
  template <class T>
  static std::vector<std::uint8_t> SerializeObjToBytes(const T* obj) {
    return obj == nullptr ? std::vector<std::uint8_t>{} : SerializeObjToBytes(*obj);
  }
  // No record for empty bytes, else DeserializeJsonToObj of the bytes as UTF-8 text.
  template <class T>
  static std::optional<T> DeserializeBytesToObj(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    return DeserializeJsonToObj<T>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // Replaces the file at `path` with the JSON text of `obj` (UTF-8, no byte-order mark).
  template <class T>
  static bool WriteObjToFile(const std::string& path, const T& obj) {
    return WriteJsonStrToFile(path, SerializeObjToJson(obj));
  }
  // Replaces the file at `path` with `json`. The new text goes to a side file that is
  // flushed and then renamed over the old one, so a crash leaves the old or the new file,
  // never a torn one. False (logged) on failure.
  static bool WriteJsonStrToFile(const std::string& path, std::string_view json);
  // The file's text (a leading byte-order mark dropped); when the file does not exist the
  // error log "The file at path <path> does not exist." and nothing.
  static std::optional<std::string> ReadJsonStrFromFile(const std::string& path);
  // DeserializeJsonToObj of the file's text; nothing for a missing file (logged as above).
  template <class T>
  static std::optional<T> ReadObjFromFile(const std::string& path) {
    std::optional<std::string> text = ReadJsonStrFromFile(path);
    if (!text) return std::nullopt;
    return DeserializeJsonToObj<T>(*text);
  }

  // The name used for T in error logs: the record's name, else "value".
  template <class T>
  static constexpr std::string_view TypeName() {
    if constexpr (JsonRecord<T>)
      return T::RecordName();
    else
      return "value";
  }

private:
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view typeName);
  static void LogReadErrors(std::string_view typeName, const JsonReadContext& context);
  static void LogParseError(std::string_view typeName, std::string_view error);
  static void LogWriteError(std::string_view typeName, std::string_view error);
};

}  // namespace Framework
