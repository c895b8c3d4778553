#pragma once
// How every stored record becomes JSON text and back. One KLONDIKE_JSON_RECORD(Type, members...)
// next to a record type gives both directions:
//   - written compact, members in the order listed (list them in declaration order), every member
//     always written; enums as their numbers (nlohmann's default);
//   - read over a freshly constructed record: members present take the stored value, missing members
//     keep the constructor's value, unknown members are ignored. A member of the wrong type throws
//     nlohmann::json::exception, which the caller treats as unreadable text.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

using Json = nlohmann::ordered_json;

// Records are a few levels deep. Parsing is iterative, but printing, copying and reading a value
// recurse once per level, so deeper text is refused before it is parsed.
inline constexpr int kMaxRecordDepth = 32;

// The text parsed, or nlohmann::json::exception when it is not JSON or nests deeper than
// kMaxRecordDepth.
Json ParseRecordText(const std::string& text);

// What a log line may show of a stored value: its first `limit` characters and its length.
std::string Excerpt(const std::string& text, size_t limit = 80);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// nlohmann turns 1e30 or true into an int by a plain cast (undefined for out-of-range values);
// stored integers and enums must be whole numbers that fit, anything else is unreadable text.
template <class T, class J>
void CheckFits(const J& j) {
    if constexpr (std::is_enum_v<T>) {
        CheckFits<std::underlying_type_t<T>>(j);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        bool fits = false;
        if (j.is_number_unsigned()) {
            fits =
                j.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        } else if (j.is_number_integer()) {
            auto value = j.template get<std::int64_t>();
            fits = value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   (value < 0 || static_cast<std::uint64_t>(value) <= std::numeric_limits<T>::max());
        }
        if (!fits)
            throw nlohmann::detail::type_error::create(302, "not an integer in range: " + Excerpt(j.dump()),
                                                       &j);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;  // get_to reports it
        for (const auto& element : j) CheckFits<typename T::value_type>(element);
    }
}

template <class J, class T>
void ReadMember(const J& j, const char* name, T& member) {
    auto it = j.find(name);
    if (it == j.end()) return;
    CheckFits<T>(*it);
    it->get_to(member);
}

}  // namespace json_detail

// Compact text of any value the JSON layer knows (records, lists, bare enums).
template <class T>
std::string ToJsonText(const T& value) {
    return Json(value).dump();
}

// Parses text into a new T. Throws nlohmann::json::exception when the text is not JSON or does not
// fit T.
template <class T>
T FromJsonText(const std::string& text) {
    T value{};
    Json json = ParseRecordText(text);
    json_detail::CheckFits<T>(json);
    json.get_to(value);
    return value;
}

}  // namespace platform

#define KLONDIKE_JSON_WRITE_MEMBER(member) j[#member] = t.member;
#define KLONDIKE_JSON_READ_MEMBER(member) ::platform::json_detail::ReadMember(j, #member, t.member);

// Put in the record's namespace, after the type. Templated over the JSON type so that both
// nlohmann::json and the ordered_json the store uses find it.
#define KLONDIKE_JSON_RECORD(Type, ...)                                                                    \
    template <class J,                                                                                     \
              ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<J>::value, int> = 0>       \
    void to_json(J& j, const Type& t) {                                                                    \
        j = J::object();                                                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KLONDIKE_JSON_WRITE_MEMBER, __VA_ARGS__))                 \
    }                                                                                                      \
    template <class J,                                                                                     \
              ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<J>::value, int> = 0>       \
    void from_json(const J& j, Type& t) {                                                                  \
        if (!j.is_object()) {                                                                              \
            throw ::nlohmann::detail::type_error::create(302, "a " #Type " record must be an object", &j); \
        }                                                                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KLONDIKE_JSON_READ_MEMBER, __VA_ARGS__))                  \
    }
