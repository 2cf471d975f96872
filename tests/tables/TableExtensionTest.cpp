/*
 * Checks how the text of one table cell turns into typed values, and which texts are refused.
 * `RunCases` feeds a list of texts to one reader and compares either the value or the reason of
 * the data error, while the string, enumeration and vector tests mostly compare results directly.
 * Arrays split at "|", nested arrays at "|" first and then at ";". Number and bool arrays throw on
 * a bad element, whereas enumeration arrays and vectors put a default value in its place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tables/DataTableExtension.h"
#include "tables/DecorateTypeEnum.h"
#include "tables/PropTypeEnum.h"
#include "tables/TableEnum.h"

using Table::DataTableException;
using Table::DataTableExtension;
using Table::DecorateTypeEnum;
using Table::Vector2Int;
using Table::Vector3Int;

namespace {

// One cell text and what a throwing reader makes of it: a value, or a data error whose
// reason contains `error`.
template <class T>
struct Case {
  const char* text;
  // An absent value marks a text that must throw. An empty array is a real expected value, as in
  // the case `{"", Ints{}}`.
  std::optional<T> value;
  // Read only when there is no value, and searched for as a substring, so a case can name just the
  // part that matters, such as "element 2".
  const char* error = "";
};

// Callers spell out `T`, as in `RunCases<Ints>`, because it cannot be deduced from a nested braced
// list; `Read` comes from the function passed in.
template <class T, class Read>
void RunCases(const std::vector<Case<T>>& cases, Read read) {
  for (const Case<T>& c : cases) {
    // Adds the cell text to each failure reported in this pass of the loop, since the assertions
    // below do not print it themselves.
    SCOPED_TRACE(std::string("cell \"") + c.text + "\"");
    if (c.value) {
      EXPECT_EQ(read(c.text), *c.value);
    } else {
      // The exception is caught by hand because its reason has to be inspected, which
      // `EXPECT_THROW` does not allow.
      try {
        read(c.text);
        // This does not end the test, so one text that wrongly reads still leaves the later cases
        // running.
        ADD_FAILURE() << "expected a data error";
      } catch (const DataTableException& e) {
        EXPECT_NE(e.Reason().find(c.error), std::string::npos) << e.Reason();
      }
    }
  }
}

using Ints = std::vector<std::int32_t>;

// An empty cell is an empty array, but an empty element is an error. Elements count from one in
// messages: "3|" splits into "3" and "", so element 2 is at fault, while "|" already fails at
// element 1. Blanks around a number are dropped, as in " -7 | +8 ", but not inside it, so "1 2" is
// refused.
TEST(TableExtensionTest, IntArraysReadDecimalsAndRejectEverythingElse) {
  RunCases<Ints>({{"", Ints{}},
                  {"3|4", Ints{3, 4}},
                  {"7", Ints{7}},
                  {" -7 | +8 ", Ints{-7, 8}},
                  {"2147483647|-2147483648", Ints{2147483647, std::numeric_limits<std::int32_t>::min()}},
                  {"007", Ints{7}},
                  {"3||4", std::nullopt, "element 2 of \"3||4\": \"\" is not a decimal 32-bit integer"},
                  {"3|", std::nullopt, "element 2"},
                  {"|", std::nullopt, "element 1"},
                  {"3.0", std::nullopt, "not a decimal"},
                  {"1,000", std::nullopt, "not a decimal"},
                  {"2147483648", std::nullopt, "out of range"},
                  {"-2147483649", std::nullopt, "out of range"},
                  {"0x10", std::nullopt, "not a decimal"},
                  {"1 2", std::nullopt, "not a decimal"},
                  {"+-1", std::nullopt, "not a decimal"},
                  {"-", std::nullopt, "not a decimal"},
                  {"3;4", std::nullopt, "not a decimal"},
                  {"\xD9\xA3", std::nullopt, "not a decimal"}},  // an Arabic-Indic digit
                 DataTableExtension::ParseIntArr);
}

// An empty group gives an empty inner array, but an empty number inside a group is still an error.
// "1;2||3" splits into "1;2", "" and "3", giving {1, 2}, {} and {3}. In "1;;2" there is one group,
// so the message names element 1 of the outer array and then element 2 of the inner one.
TEST(TableExtensionTest, DoubleArraysSplitOuterThenInnerAndKeepEmptyInnerArrays) {
  using Nested = std::vector<Ints>;
  RunCases<Nested>({{"1;2|3", Nested{{1, 2}, {3}}},
                    {"", Nested{}},
                    {"5", Nested{{5}}},
                    {"1;2||3", Nested{{1, 2}, {}, {3}}},
                    {"1;;2", std::nullopt, "element 1 of \"1;;2\": element 2 of \"1;;2\""},
                    {"1;x|3", std::nullopt, "\"x\" is not a decimal"}},
                   DataTableExtension::ParseIntDoubleArr);
  using Longs = std::vector<std::int64_t>;
  // Both ends of the 64-bit range must read exactly; the next number above the maximum is refused
  // rather than wrapped or clamped.
  RunCases<Longs>({{"9223372036854775807|-9223372036854775808",
                    Longs{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}},
                   {"9223372036854775808", std::nullopt, "out of range for a decimal 64-bit integer"}},
                  DataTableExtension::ParseLongArr);
  // The parentheses around the expected value are needed because the preprocessor would otherwise
  // split the macro arguments at the commas inside the braces.
  EXPECT_EQ(DataTableExtension::ParseLongDoubleArr("1;2|3"), (std::vector<Longs>{{1, 2}, {3}}));
}

// Commas are skipped between digits of the whole part without checking group size, so "1,2,3"
// reads as 123. A leading comma, as in ",5", or one after the decimal point, as in "1.2,5", is an
// error.
TEST(TableExtensionTest, FloatsTakeSignPointExponentAndGroupingOnly) {
  using Floats = std::vector<float>;
  // The comparison is exact, so "+4E-1" has to give the very same float as the literal 0.4f. Too
  // large a number is an error, while too small a one becomes zero.
  RunCases<Floats>({{"1.5|-2e3| 3 ", Floats{1.5f, -2000.0f, 3.0f}},
                    {"1,000.5", Floats{1000.5f}},
                    {"1,2,3", Floats{123.0f}},
                    {".5|5.|+4E-1", Floats{0.5f, 5.0f, 0.4f}},
                    {"1e-50", Floats{0.0f}},  // underflow reads as zero
                    {"", Floats{}},
                    {"1e39", std::nullopt, "out of range"},
                    {"inf", std::nullopt, "not a 32-bit"},
                    {"NaN", std::nullopt, "not a 32-bit"},
                    {",5", std::nullopt, "not a 32-bit"},
                    {"1.2,5", std::nullopt, "not a 32-bit"},
                    {"1.2.3", std::nullopt, "not a 32-bit"},
                    {"1e", std::nullopt, "not a 32-bit"},
                    {"0x1p3", std::nullopt, "not a 32-bit"},
                    {"1||2", std::nullopt, "element 2"}},
                   DataTableExtension::ParseFloatArr);
  using Doubles = std::vector<double>;
  // The same limits apply at double width: 1e308 still fits, 1e309 is out of range, and 1e-400
  // underflows to zero.
  RunCases<Doubles>(
      {{"1e308|-2.25", Doubles{1e308, -2.25}}, {"1e-400", Doubles{0.0}}, {"1e309", std::nullopt, "out of range for a 64-bit"}},
      DataTableExtension::ParseDoubleArr);
  EXPECT_EQ(DataTableExtension::ParseFloatDoubleArr("1;2.5|3"), (std::vector<Floats>{{1.0f, 2.5f}, {3.0f}}));
  // The leading "|" puts an empty group in front of "1", and that group stays as an empty inner
  // array.
  EXPECT_EQ(DataTableExtension::ParseDoubleDoubleArr("|1"), (std::vector<Doubles>{{}, {1.0}}));
}

// Only the two words count, with blanks around them ignored as in " fAlSe ". The number 1 is not
// accepted as true, and the whole word has to match, so "Truee" fails.
TEST(TableExtensionTest, BoolsAreTrueOrFalseInAnyCase) {
  using Bools = std::vector<bool>;
  RunCases<Bools>({{"True|false|TRUE| fAlSe ", Bools{true, false, true, false}},
                   {"", Bools{}},
                   {"yes", std::nullopt, "neither True nor False"},
                   {"1", std::nullopt, "neither True nor False"},
                   {"Truee", std::nullopt, "neither True nor False"}},
                  DataTableExtension::ParseBoolArr);
  EXPECT_EQ(DataTableExtension::ParseBoolDoubleArr("true;False|TRUE"), (std::vector<Bools>{{true, false}, {true}}));
}

// Strings are neither trimmed nor checked, so there is no error case here. " a ;b" keeps its
// blanks and its semicolon, because the flat reader splits at "|" only.
TEST(TableExtensionTest, StringArraysKeepElementsUnchanged) {
  using Strings = std::vector<std::string>;
  struct StringCase {
    const char* text;
    Strings value;
  };
  // An empty cell gives no elements at all, while "|" gives two empty ones.
  for (const StringCase& c : {StringCase{"", {}}, StringCase{"a|b", {"a", "b"}}, StringCase{"a||b", {"a", "", "b"}},
                              StringCase{"|", {"", ""}}, StringCase{" a ;b", {" a ;b"}}, StringCase{"猫|狗", {"猫", "狗"}}}) {
    EXPECT_EQ(DataTableExtension::ParseStringArr(c.text), c.value) << c.text;
  }
  // The second argument replaces "|" as the separator.
  EXPECT_EQ(DataTableExtension::ParseStringArr("a,b", ','), (Strings{"a", "b"}));
  // The text splits into "a;b", "c", "" and "", and the two empty groups become empty arrays
  // rather than arrays holding one empty string.
  EXPECT_EQ(DataTableExtension::ParseStringDoubleArr("a;b|c||"), (std::vector<Strings>{{"a", "b"}, {"c"}, {}, {}}));
}

// A name must match exactly, including case and blanks, so " Bg" fails, whereas a number may have
// blanks around it, as in " 9 ". The single reader throws on a bad text; the array readers store
// `None` in that position instead.
TEST(TableExtensionTest, EnumsReadByNameOrNumberAndArraysFallBackToZero) {
  using Table::PropTypeEnum;
  EXPECT_EQ(DataTableExtension::ParseEnum<DecorateTypeEnum>("Bg"), DecorateTypeEnum::Bg);
  EXPECT_EQ(DataTableExtension::ParseEnum<DecorateTypeEnum>("1"), DecorateTypeEnum::Bg);
  EXPECT_EQ(DataTableExtension::ParseEnum<DecorateTypeEnum>(" 9 "), DecorateTypeEnum::Head);
  EXPECT_EQ(DataTableExtension::ParseEnum<PropTypeEnum>("Flip"), PropTypeEnum::Flip);
  EXPECT_EQ(DataTableExtension::ParseEnum<Table::TableEnum>("3"), Table::TableEnum::SUB);
  // "10" and "-1" are well-formed numbers but belong to no enumerator, and "Bg|Toy" shows that the
  // single reader does not split.
  for (const char* bad : {"bg", "BG", "", " Bg", "10", "-1", "Bg|Toy"}) {
    EXPECT_THROW(DataTableExtension::ParseEnum<DecorateTypeEnum>(bad), DataTableException) << bad;
  }
  // 3 is accepted above and 2 is not, so a number is checked against the enumerators themselves
  // and not merely against a range.
  EXPECT_THROW(DataTableExtension::ParseEnum<Table::TableEnum>("2"), DataTableException) << "TableEnum has no 2";

  using D = DecorateTypeEnum;
  // The text has seven elements, the last being the empty one after the final "|". Unusable
  // elements keep their place as `None`, so later elements do not shift.
  EXPECT_EQ(DataTableExtension::ParseEnumArr<D>("Bg|3|bg|Nope|99|Head|"),
            (std::vector<D>{D::Bg, D::Color, D::None, D::None, D::None, D::Head, D::None}));
  EXPECT_EQ(DataTableExtension::ParseEnumArr<D>(""), std::vector<D>{});
  // The empty middle group becomes an empty array, while the unknown name "x" becomes an array
  // holding one `None`.
  EXPECT_EQ(DataTableExtension::ParseEnumDoubleArr<D>("Bg;Toy||x"), (std::vector<std::vector<D>>{{D::Bg, D::Toy}, {}, {D::None}}));
}

// One bad part discards the whole vector: "3,x" gives the default vector and not one with 3 in its
// first part.
TEST(TableExtensionTest, VectorsNeedTheExactPartCountAndFallBackToZero) {
  struct IntCase {
    const char* text;
    Vector2Int value;
  };
  // An empty pair of braces stands for the default vector, expected here for a wrong number of
  // parts, a fraction, an empty part and a number beyond 32 bits.
  for (const IntCase& c :
       {IntCase{"3,4", {3, 4}}, IntCase{" -3 , +4 ", {-3, 4}}, IntCase{"300,120", {300, 120}}, IntCase{"3", {}}, IntCase{"3,4,5", {}},
        IntCase{"3,x", {}}, IntCase{"3.5,4", {}}, IntCase{"2147483648,1", {}}, IntCase{"", {}}, IntCase{",", {}}, IntCase{"3,", {}}}) {
    EXPECT_EQ(DataTableExtension::ParseVector2Int(c.text), c.value) << c.text;
  }
  struct FloatCase {
    const char* text;
    engine::Vec2 value;
  };
  // The comma separates parts here, so digit grouping is not possible: "1,000,2" counts as three
  // parts and falls back.
  for (const FloatCase& c : {FloatCase{"1.5,-2", {1.5f, -2.0f}}, FloatCase{" 1 , 2e1 ", {1.0f, 20.0f}}, FloatCase{"1,000,2", {}},
                             FloatCase{"3", {}}, FloatCase{"3,x", {}}, FloatCase{"1,,2", {}}, FloatCase{"nan,1", {}}, FloatCase{"", {}}}) {
    EXPECT_EQ(DataTableExtension::ParseVector2(c.text), c.value) << c.text;
  }
  EXPECT_EQ(DataTableExtension::ParseVector3("1,2.5,-3"), engine::Vec3(1.0f, 2.5f, -3.0f));
  EXPECT_EQ(DataTableExtension::ParseVector3("1,2"), engine::Vec3());
  EXPECT_EQ(DataTableExtension::ParseVector3Int("1,2,3"), (Vector3Int{1, 2, 3}));
  EXPECT_EQ(DataTableExtension::ParseVector3Int("1,2,3,4"), Vector3Int{});
  EXPECT_EQ(DataTableExtension::ParseVector3Int("1,2,z"), Vector3Int{});
}

// Bad or empty elements become default vectors and still count, so "1,2|x||3,4" yields four
// elements with the good ones first and last.
TEST(TableExtensionTest, VectorArraysReadEachElementAndNeverThrow) {
  EXPECT_EQ(DataTableExtension::ParseVector2IntArr("1,2|x||3,4"), (std::vector<Vector2Int>{{1, 2}, {}, {}, {3, 4}}));
  EXPECT_EQ(DataTableExtension::ParseVector2IntArr(""), std::vector<Vector2Int>{});
  EXPECT_EQ(DataTableExtension::ParseVector2IntDoubleArr("1,2;3,4|5,6"),
            (std::vector<std::vector<Vector2Int>>{{{1, 2}, {3, 4}}, {{5, 6}}}));
  EXPECT_EQ(DataTableExtension::ParseVector2Arr("0.5,1|bad"), (std::vector<engine::Vec2>{{0.5f, 1.0f}, {}}));
  // There is no "|", so this is one group of two elements, the first of them empty and therefore a
  // default vector.
  EXPECT_EQ(DataTableExtension::ParseVector2DoubleArr(";1,1"), (std::vector<std::vector<engine::Vec2>>{{{}, {1.0f, 1.0f}}}));
  EXPECT_EQ(DataTableExtension::ParseVector3Arr("1,2,3|1,2"), (std::vector<engine::Vec3>{{1, 2, 3}, {}}));
  // The first group is "1,2,3;", which holds a vector and an empty element; the second group is
  // empty and gives an empty array.
  EXPECT_EQ(DataTableExtension::ParseVector3DoubleArr("1,2,3;|"), (std::vector<std::vector<engine::Vec3>>{{{1, 2, 3}, {}}, {}}));
  EXPECT_EQ(DataTableExtension::ParseVector3IntArr("1,2,3|"), (std::vector<Vector3Int>{{1, 2, 3}, {}}));
  EXPECT_EQ(DataTableExtension::ParseVector3IntDoubleArr("1,2,3"), (std::vector<std::vector<Vector3Int>>{{{1, 2, 3}}}));
}

TEST(TableExtensionTest, MessagesQuoteLongAndControlTextSafely) {
  // The tab is shown as "?", which keeps a quoted cell on one line of plain text in a message.
  EXPECT_EQ(DataTableExtension::Quote("a\tb"), "\"a?b\"");
  // The 31 single-byte letters put the character boundaries at 31, 34 and so on up to 46 and 49
  // bytes. Five whole characters remain, ending at byte 46, so the shortened text never carries
  // part of the sixth.
  const std::string longText(31, 'x');
  const std::string chinese = longText + "猫猫猫猫猫猫猫";  // the cut falls inside a character
  const std::string quoted = DataTableExtension::Quote(chinese);
  EXPECT_EQ(quoted, "\"" + longText + "猫猫猫猫猫...\"");
}

}  // namespace
