/*
 * Checks the CSV reader from raw text up to typed objects. ParseCSV cuts text into rows of
 * strings, Deserialize matches the first row with described fields and makes one object from each
 * further row, and DeserializeIdValue fills a single object from an id column and a value column.
 * HeroRow and Settings supply the described fields for these two styles. The locale test changes
 * process-wide state and puts it back before its first assertion, so later tests see the usual
 * number formats.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"
#include "framework/CSVParser.h"
#include "support/WorldTest.h"

namespace csv_test {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

// Covers the cell types the reader converts. Defaults such as -1 and "untitled" let a test tell a
// field that was left alone from one that was set to zero or to empty text.
struct HeroRow {
    int attack = 0;
    int maxhp = -1;  // bound through the normalised header "Max HP"
    int maxHP = -1;  // not: its name is no key
    Rarity rarity = Rarity::Common;
    float ratio = 0;
    bool alive = false;
    short armour = 0;
    std::uint8_t slots = 0;
    unsigned int gold = 0;
    long long score = 0;
    std::vector<int> levels;
    std::vector<std::string> tags;
    std::string title = "untitled";

    // The names given here are the keys that column headers are matched with, so a renamed key
    // breaks the header texts in the tests even if the member keeps its name.
    static void describe(engine::FieldList<HeroRow>& f) {
        f.field("attack", &HeroRow::attack);
        f.field("maxhp", &HeroRow::maxhp);
        f.field("maxHP", &HeroRow::maxHP);
        f.field("rarity", &HeroRow::rarity);
        f.field("ratio", &HeroRow::ratio);
        f.field("alive", &HeroRow::alive);
        f.field("armour", &HeroRow::armour);
        f.field("slots", &HeroRow::slots);
        f.field("gold", &HeroRow::gold);
        f.field("score", &HeroRow::score);
        f.field("levels", &HeroRow::levels);
        f.field("tags", &HeroRow::tags);
        f.field("title", &HeroRow::title);
        // Has no setter, so a "doubled" column has nothing to write to. The row test includes one
        // holding 99 to show that such a column does no harm.
        f.property("doubled", [](const HeroRow& h) { return h.attack * 2; });
    }
};

struct Settings {
    int hp = 0;
    float speed = 0;
    std::string greeting = "hi";
    static void describe(engine::FieldList<Settings>& f) {
        f.field("hp", &Settings::hp);
        f.field("speed", &Settings::speed);
        f.field("greeting", &Settings::greeting);
    }
};

}  // namespace csv_test

// Supplies the member names that a cell such as Epic is looked up by.
ENGINE_ENUM_NAMES(csv_test::Rarity, Common, Rare, Epic);

using namespace csv_test;
using Rows = CSVParser::Rows;

namespace {

TEST(CSVParser, SplitsRowsAndFieldsByTheQuotingRules) {
    struct Case {
        const char* text;
        Rows rows;
    };
    // Inside quotes, a doubled quote or a backslash with a quote gives one quote, and backslash n
    // gives a line break; outside quotes c\nd keeps its backslash. Quotes opened in mid-field
    // still protect the comma, so ab"c,d" reads as abc,d, but text after a closing quote starts a
    // new field, so "ab"cd gives ab and cd. An empty field is kept in the middle of a row and
    // dropped at its end. Blank lines give no row, and an unclosed quote runs to the end of the
    // text.
    const Case cases[] = {
        {"a,\"b,c\",d\n", {{"a", "b,c", "d"}}},
        {"\"x\"\"y\",\"p\\\"q\"", {{"x\"y", "p\"q"}}},
        {"\"a\\nb\",c\\nd", {{"a\nb", "c\\nd"}}},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a,b,\nc,,d", {{"a", "b"}, {"c", "", "d"}}},
        {"\n\r\n\nz\n\n", {{"z"}}},
        {"ab\"c,d\",e", {{"abc,d", "e"}}},
        {"\"ab\"cd", {{"ab", "cd"}}},
        {"\"\",x", {{"", "x"}}},
        {"a,\"open\nrest,x", {{"a", "open\nrest,x"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVParser::ParseCSV(c.text), c.rows) << c.text;
    // With another separator the comma is ordinary text and needs no quotes.
    EXPECT_EQ(CSVParser::ParseCSV("a;b,c", ';'), (Rows{{"a", "b,c"}}));
}

TEST(CSVParser, RowsBindToFieldsByExactOrNormalisedHeader) {
    // The quotes keep the commas of a list cell from splitting the row; the cell's text is then
    // split again, so "a,,b" gives three tags with an empty one in the middle. The last two rows
    // are shorter than the header on purpose.
    const auto heroes = CSVParser::Deserialize<HeroRow>(
        "attack,Max HP,rarity,ratio,alive,levels,tags,title,doubled\n"
        "12,300,Epic,2.5,TRUE,\"1,2,3\",\"a,,b\",Knight,99\n"
        "7,,2,0.25,0,,solo\n"
        "1\n");
    ASSERT_EQ(heroes.size(), 3u);
    const HeroRow& h = heroes[0];
    EXPECT_EQ(h.attack, 12);
    EXPECT_EQ(h.maxhp, 300);
    EXPECT_EQ(h.maxHP, -1);
    EXPECT_EQ(h.rarity, Rarity::Epic);
    EXPECT_FLOAT_EQ(h.ratio, 2.5f);
    EXPECT_TRUE(h.alive);
    EXPECT_EQ(h.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(h.tags, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(h.title, "Knight");

    // Empty cells keep the defaults; a number names an enum member; a short row stops early.
    EXPECT_EQ(heroes[1].maxhp, -1);
    EXPECT_EQ(heroes[1].rarity, Rarity::Epic);
    EXPECT_FALSE(heroes[1].alive);
    EXPECT_TRUE(heroes[1].levels.empty());
    EXPECT_EQ(heroes[1].tags, (std::vector<std::string>{"solo"}));
    EXPECT_EQ(heroes[2].attack, 1);
    EXPECT_EQ(heroes[2].title, "untitled");

    // A header row alone gives no objects; no rows at all is an error.
    EXPECT_TRUE(CSVParser::Deserialize<HeroRow>("attack,title\n").empty());
    EXPECT_THROW(CSVParser::Deserialize<HeroRow>(""), engine::ArgumentError);
    // Deserialize also takes rows that are already cut, and refuses an empty set just as it
    // refuses empty text.
    EXPECT_THROW(CSVParser::Deserialize<HeroRow>(Rows{}), engine::ArgumentError);
    EXPECT_THROW(CSVParser::Deserialize<HeroRow>("attack,attack\n1,2"), engine::ArgumentError);
    // A normalised key never takes an exact one's place, but an exact text already taken as a
    // normalised key is a repeat.
    EXPECT_EQ(CSVParser::Deserialize<HeroRow>("maxhp,Max HP\n1,2")[0].maxhp, 1);
    EXPECT_THROW(CSVParser::Deserialize<HeroRow>("Max HP,maxhp\n1,2"), engine::ArgumentError);
}

TEST(CSVParser, CellsConvertByFieldTypeOrFailClearly) {
    struct Case {
        const char* header;
        const char* cell;
        std::string expected;  // the field read back as text; empty: FormatError
    };
    // Turns the bound member back into text, so that one table can cover integers of several
    // widths, booleans and floats.
    auto read = [](const HeroRow& h, const std::string& field) -> std::string {
        if (field == "attack") return std::to_string(h.attack);
        if (field == "armour") return std::to_string(h.armour);
        if (field == "slots") return std::to_string(int(h.slots));
        if (field == "gold") return std::to_string(h.gold);
        if (field == "score") return std::to_string(h.score);
        if (field == "alive") return h.alive ? "true" : "false";
        if (field == "ratio") return engine::toString(h.ratio);
        // Matches no expected text, so a header added to the table but not to this function fails
        // the test instead of passing unnoticed.
        return "?";
    };
    // Rounding comes before the range check: 4294967295.4 rounds down to the largest unsigned int
    // and fits, while 255.5 goes to the even 256 and is too big for slots, and -0.6 becomes -1,
    // which an unsigned field cannot hold. 9007199254740993 is 2^53 + 1, a value a double cannot
    // represent, so reading it by way of a double would change its last digit.
    const Case cases[] = {
        // Integers with a '.' round to the nearest, halves to even, in every width.
        {"attack", "2.5", "2"}, {"attack", "3.5", "4"}, {"attack", "-2.5", "-2"}, {"attack", "2.51", "3"},
        {"armour", "-3.5", "-4"}, {"slots", "254.5", "254"}, {"gold", "4294967295.4", "4294967295"},
        {"score", "9007199254740993", "9007199254740993"},  // no '.', read exactly
        {"attack", " 42 ", "42"}, {"ratio", " 0.5\t", "0.5"},
        {"alive", "false", "false"}, {"alive", "True", "true"}, {"alive", "1", "true"}, {"alive", " 0 ", "false"},
        // What does not fit is an error, never a wrapped value.
        {"slots", "255.5", ""}, {"slots", "256", ""}, {"gold", "-0.6", ""}, {"attack", "2147483647.5", ""},
        {"attack", "1,000", ""}, {"attack", "12abc", ""}, {"attack", "1.2.3", ""}, {"ratio", "fast", ""},
        {"alive", "yes", ""},
    };
    for (const Case& c : cases) {
        // The cell is quoted so that 1,000 arrives whole. Unquoted it would split into 1 and 000,
        // attack would read 1 and the expected error would not come.
        const std::string text = std::string(c.header) + "\n\"" + c.cell + "\"";
        if (c.expected.empty()) {
            EXPECT_THROW(CSVParser::Deserialize<HeroRow>(text), engine::FormatError) << c.header << "=" << c.cell;
        } else {
            const auto rows = CSVParser::Deserialize<HeroRow>(text);
            EXPECT_EQ(read(rows.at(0), c.header), c.expected) << c.header << "=" << c.cell;
        }
    }
    EXPECT_THROW(CSVParser::Deserialize<HeroRow>("rarity\nepic"), engine::FormatError);  // names are case-sensitive
    // One bad element fails the whole list cell; the good 1 before it is not kept.
    EXPECT_THROW(CSVParser::Deserialize<HeroRow>("levels\n\"1,x\""), engine::FormatError);
}

// Switches the C++ global locale, the C locale and the engine's culture to a decimal comma, then
// reads text written with points. If the reader followed any of them, 2.5 and 3.5 would no longer
// come out as written.
TEST(CSVParser, ReadsTheSameWhateverTheDeviceLocale) {
    // A copy, not a reference, because the culture itself is overwritten below.
    const engine::NumberCulture saved = engine::NumberCulture::current();
    // A default-constructed locale is a copy of the global one at that moment, so it has to be
    // made before the switch.
    std::locale savedLocale;
    bool processLocale = false;
    try {
        // The named constructor throws when the system lacks the locale. That happens before
        // anything is changed, so processLocale stays false and there is nothing to undo.
        std::locale::global(std::locale("de_DE.utf8"));
        std::setlocale(LC_ALL, "de_DE.utf8");
        processLocale = true;
    } catch (const std::runtime_error&) {
        // No German locale installed: the engine's own culture is still switched below.
    }
    engine::NumberCulture::current().decimalSeparator = ",";
    engine::NumberCulture::current().groupSeparator = ".";

    const auto rows = CSVParser::Deserialize<HeroRow>("ratio,attack,levels\n2.5,3.5,\"1,2\"\n");
    // The outcome goes into a flag and is asserted after the clean-up, because a failed ASSERT
    // leaves the function at once and would skip the restoring code.
    bool commaRefused = false;
    try {
        CSVParser::Deserialize<HeroRow>("ratio\n\"2,5\"");
    } catch (const engine::FormatError&) {
        commaRefused = true;
    }

    engine::NumberCulture::current() = saved;
    if (processLocale) {
        std::locale::global(savedLocale);
        // "C" is the locale that a C or C++ program starts with.
        std::setlocale(LC_ALL, "C");
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].ratio, 2.5f);
    EXPECT_EQ(rows[0].attack, 4);
    EXPECT_EQ(rows[0].levels, (std::vector<int>{1, 2}));
    EXPECT_TRUE(commaRefused);
}

// Needs the world fixture for its log, where fields without a row are reported.
class CSVIdValueTest : public testing_support::WorldTest {};

TEST_F(CSVIdValueTest, OneObjectFromAnIdColumnAndAValueColumn) {
    // The last two arguments are the id and value columns, counted from zero. The header row is
    // skipped, the id "speed  " is trimmed before the lookup, the row with an empty id and the id
    // that names no field are passed over, and the note column is not read.
    const Settings s = CSVParser::DeserializeIdValue<Settings>("key,value,note\n"
                                                               "hp,120,x\n"
                                                               "speed  ,2.5\n"
                                                               ",ignored\n"
                                                               "unused,1\n",
                                                               0, 1);
    EXPECT_EQ(s.hp, 120);
    EXPECT_FLOAT_EQ(s.speed, 2.5f);
    EXPECT_EQ(s.greeting, "hi");
    // No row carries the id greeting, so the field keeps its default and the log names it.
    EXPECT_TRUE(log().contains("Miss greeting"));
    EXPECT_EQ(log().count("Miss hp"), 0u);

    // A value column beyond a row leaves the field; a repeated id or a row without the id
    // column is an error.
    EXPECT_EQ(CSVParser::DeserializeIdValue<Settings>("k,v,w\nhp,1\n", 0, 2).hp, 0);
    // The second id is "hp " with a blank; ids are compared after trimming, which makes it a
    // repeat.
    EXPECT_THROW(CSVParser::DeserializeIdValue<Settings>("k,v\nhp,1\nhp ,2\n", 0, 1), engine::ArgumentError);
    // Here the id is expected in column 1 and the row has one cell. A missing value can be
    // tolerated, but without an id there is no telling which field is meant.
    EXPECT_THROW(CSVParser::DeserializeIdValue<Settings>("k,v\nhp\n", 1, 0), engine::IndexOutOfRange);
}

}  // namespace
