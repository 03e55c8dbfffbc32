/*
 * Checks lookup of embedded files and strings by number, and the parser behind the string table.
 * ParseStringTable fills a map and returns 0 when every line is good.
 */
#include "platform/Resources.h"

#include "platform/ResourceTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Resources, EmbeddedFileIsFoundByItsId)
{
    const auto bytes = GetResourceBytes(65000);
    // The length is given because the text holds a zero byte, where a plain literal would end: 22
    // letters and spaces, then three more bytes.
    const std::string expected("Kelvane resource check\n\0\xff", 25);
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), expected);
    EXPECT_TRUE(HasResource(65000));
    EXPECT_FALSE(HasResource(64999));
    EXPECT_TRUE(GetResourceBytes(64999).empty());
}

TEST(Resources, StringTableParsesEscapesAndFlagsBadLines)
{
    std::map<unsigned int, wxString> table;
    const char* text = "# comment\n"
                       "\n"
                       "1 \"plain\"\n"
                       "2\t\"say \\\"hi\\\"\\nnext\\\\end\"  \r\n"
                       "3 \"B\xC3\xBChne\"\n"
                       "4 unquoted\n"
                       "5 \"open\n"
                       "6 \"bad \\q escape\"\n";
    EXPECT_EQ(ParseStringTable(text, table), 6);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1], "plain");
    EXPECT_EQ(table[2], "say \"hi\"\nnext\\end");
    EXPECT_EQ(table[3], wxString::FromUTF8("B\xC3\xBChne"));
}

TEST(Resources, ShippedStringTableIsWhole)
{
    std::map<unsigned int, wxString> table;
    EXPECT_EQ(ParseStringTable(std::string_view(kv::kEmbeddedStringTable, kv::kEmbeddedStringTableSize), table), 0);
    wxString text;
    ASSERT_TRUE(FindResourceString(2504, text));
    EXPECT_EQ(text, "Properties");
    // A failed lookup must leave the caller's string alone.
    text = "kept";
    EXPECT_FALSE(FindResourceString(1, text));
    EXPECT_EQ(text, "kept");
}

}
