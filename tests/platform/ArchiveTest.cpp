/*
 * Checks the byte layout, the string forms and the error causes of CArchive, over memory files and
 * over files on disk. Stored runs a writing callback against a storing archive and returns the
 * bytes, while CauseOfReading runs a reading callback over given bytes and returns the cause of
 * the exception it threw. The tests compare those results with literal bytes put together by Hex,
 * Cat and Units, so a change of format shows up even when writer and reader still agree. The disk
 * test adds the order a save needs: create, write, close the archive, commit. The last test drives
 * CMemFile without an archive.
 */
#include "platform/Archive.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file(4096);
    CArchive ar(&file, CArchive::store);
    write(ar);
    // The archive is closed before Detach, so it is finished with the file when the bytes are
    // taken out.
    ar.Close();
    return file.Detach();
}

// Takes int so that character literals and values above 127 can stand in one braced list without a
// narrowing error. The cast keeps the low eight bits.
Bytes Hex(std::initializer_list<int> values)
{
    Bytes b;
    for (int v : values)
        b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

// The first argument is taken by value, so the append works on a copy and the caller's bytes stay
// as they are.
Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// n code units of 'a' as UTF-16LE.
Bytes Units(std::size_t n)
{
    // Low byte first: Units(2) is 61 00 61 00, so the result is 2 * n bytes long.
    Bytes b;
    for (std::size_t i = 0; i < n; ++i)
    {
        b.push_back('a');
        b.push_back(0);
    }
    return b;
}

// Only CArchiveException is turned into a result. Any other exception leaves the function and
// fails the test that called it.
CArchiveException::Cause CauseOfReading(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    try
    {
        read(ar);
    }
    catch (const CArchiveException& e)
    {
        return e.m_cause;
    }
    // Here none means that the callback came to its end without throwing.
    return CArchiveException::none;
}

TEST(Archive, NumbersAndPointsAreLittleEndian)
{
    struct Case { const char* what; std::function<void(CArchive&)> write; Bytes bytes; };
    // Multi-byte values go out low byte first. 1.5 is 0x3FF8000000000000 as a double, so its bytes
    // end in F8 3F. A point is x then y, four bytes each, and RGB(1, 2, 3) has red in its lowest
    // byte, so red comes first and a zero last.
    const Case cases[] = {
        {"int32 -2", [](CArchive& ar) { ar << std::int32_t{-2}; }, Hex({0xFE, 0xFF, 0xFF, 0xFF})},
        {"uint32", [](CArchive& ar) { ar << std::uint32_t{0x12345678}; }, Hex({0x78, 0x56, 0x34, 0x12})},
        {"double 1.5", [](CArchive& ar) { ar << 1.5; }, Hex({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"point", [](CArchive& ar) { ar << CPoint(1, -1); }, Hex({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"colour", [](CArchive& ar) { ar << COLORREF{RGB(1, 2, 3)}; }, Hex({1, 2, 3, 0})},
        {"block", [](CArchive& ar) { ar.Write("ab", 2); ar.WriteWord(0x0102); }, Hex({'a', 'b', 2, 1})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored(c.write), c.bytes) << c.what;

    CMemFile file(Stored([](CArchive& ar) { ar << std::int32_t{-7} << 2.25 << CPoint(-3, 4) << std::uint32_t{9}; }));
    CArchive ar(&file, CArchive::load);
    // 4 bytes of int32, 8 of double, 8 of point and 4 of uint32 make 24. After the first three
    // reads, 24 - 20 = 4 remain.
    EXPECT_EQ(ar.GetBytesLeft(), 24u);
    std::int32_t i = 0;
    double d = 0;
    CPoint pt;
    ar >> i >> d >> pt;
    EXPECT_EQ(i, -7);
    EXPECT_EQ(d, 2.25);
    EXPECT_EQ(pt, CPoint(-3, 4));
    EXPECT_EQ(ar.GetBytesLeft(), 4u);
    EXPECT_EQ(ar.ReadUInt32(), 9u);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

// FF FE FF marks the wide form, and the length follows in the smallest field that can hold it. One
// byte serves up to 254, FF plus a 16-bit word up to 65533, and FF FF FF plus 32 bits from 65534
// on. The word stops short of 0xFFFE because FF followed by that word is FF FE FF, the same bytes
// as the mark itself.
TEST(Archive, StringFormAtEveryLengthStep)
{
    struct Case { std::size_t length; Bytes head; };
    const Case cases[] = {
        {0, Hex({0xFF, 0xFE, 0xFF, 0x00})},
        {254, Hex({0xFF, 0xFE, 0xFF, 0xFE})},
        {255, Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
        {65533, Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
        {65534, Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
    };
    for (const Case& c : cases)
    {
        const wxString text(wxUniChar('a'), c.length);
        const Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
        // The length counts code units, not bytes: 255 gives a head of 6 bytes and then 510 bytes
        // of text.
        EXPECT_EQ(bytes, Cat(c.head, Units(c.length))) << c.length;

        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadString(), text) << c.length;
        EXPECT_EQ(ar.GetBytesLeft(), 0u) << c.length;
    }
}

TEST(Archive, NonAsciiTextIsUtf16)
{
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows, so \x9F and e would run together.
    const wxString text = wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\xF0\x9D\x84\x9E");   // "Größe €" and a clef
    // The count is 9 for eight characters, since the clef lies outside the 16-bit range and takes
    // two units, D834 and DD1E.
    const Bytes expected = Hex({0xFF, 0xFE, 0xFF, 9, 'G', 0, 'r', 0, 0xF6, 0, 0xDF, 0, 'e', 0, ' ', 0,
                                0xAC, 0x20, 0x34, 0xD8, 0x1E, 0xDD});
    const Bytes bytes = Stored([&](CArchive& ar) { ar << text; });
    EXPECT_EQ(bytes, expected);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadString(), text);
}

// Without the FF FE FF mark a string is one byte per character, with the same stepped length in
// front: 05 is five characters, and FF 2C 01 is the word 0x012C, 300.
TEST(Archive, ReadsTheOneByteFormAsWindows1252)
{
    struct Case { Bytes bytes; wxString text; };
    const Case cases[] = {
        {Hex({0x00}), wxString()},
        {Hex({0x05, 'H', 0x80, 0xE9, 0x9F, 0x81}),
         wxString::FromUTF8("H\xE2\x82\xAC\xC3\xA9\xC5\xB8\xC2\x81")},   // H € é Ÿ and the unassigned 0x81
        {Cat(Hex({0xFF, 0x2C, 0x01}), Bytes(300, 'z')), wxString(wxUniChar('z'), 300)},
        // A lone half of a surrogate pair in the wide form becomes the replacement character.
        {Hex({0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xD8, 'x', 0x00}), wxString::FromUTF8("\xEF\xBF\xBDx")},
    };
    for (const Case& c : cases)
    {
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadString(), c.text);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    }
}

TEST(Archive, TruncatedDataEndsWithEndOfFile)
{
    const Bytes full = Stored([](CArchive& ar) { ar << wxString(wxUniChar('q'), 300); });
    // The full data is 6 bytes of head and 600 of text. Cuts 0 to 12 go byte by byte through the
    // head and the first units. Later ones move by 97, an odd step, so that some cuts, such as
    // 109, fall in the middle of a unit.
    for (std::size_t cut = 0; cut < full.size(); cut += (cut < 12 ? 1 : 97))
    {
        const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(CauseOfReading(part, [](CArchive& ar) { ar.ReadString(); }), CArchiveException::endOfFile) << cut;
    }

    struct Case { const char* what; Bytes bytes; std::function<void(CArchive&)> read; };
    // The fixed-size reads find fewer bytes than they need, for example 7 of the 8 for a double.
    // The wide length claims 0x7FFFFFFF units with one unit behind it. In the 64-bit case the
    // seven FF bytes use up the 8, 16 and 32-bit length fields (1 + 2 + 4) before the 8-byte
    // length.
    const Case cases[] = {
        {"int32", Hex({1, 2, 3}), [](CArchive& ar) { ar.ReadInt32(); }},
        {"double", Hex({1, 2, 3, 4, 5, 6, 7}), [](CArchive& ar) { ar.ReadDouble(); }},
        {"point", Hex({1, 0, 0, 0, 2, 0}), [](CArchive& ar) { ar.ReadPoint(); }},
        {"block", Hex({1, 2}), [](CArchive& ar) { char b[8]; ar.ReadExact(b, 8); }},
        {"skip", Hex({1, 2}), [](CArchive& ar) { ar.Skip(3); }},
        {"shared block", Hex({1, 2}), [](CArchive& ar) { ar.ReadShared(3); }},
        // A huge length with little data behind it fails before anything is allocated.
        {"wide length", Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}),
         [](CArchive& ar) { ar.ReadString(); }},
        {"64-bit length", Cat(Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), Bytes(8, 0xFF)),
         [](CArchive& ar) { ar.ReadString(); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CauseOfReading(c.bytes, c.read), CArchiveException::endOfFile) << c.what;

    // These are the bytes of the "block" case above, where ReadExact throws. Read accepts a short
    // result instead, so its caller has to check the count.
    CMemFile file(Hex({1, 2}));
    CArchive ar(&file, CArchive::load);
    char b[8] = {};
    EXPECT_EQ(ar.Read(b, 8), 2u);   // the plain read reports what it got
}

// A file that keeps no buffers of its own writes shared bytes as bytes and reads them back as
// a buffer of their own.
TEST(Archive, SharedBlocksAreBytesInOtherFiles)
{
    const CSharedBytes block(Bytes{7, 8, 9});
    // No length is written with a shared block, and an empty one adds nothing at all. The reader
    // must therefore know the size, as ReadShared(3) does below.
    EXPECT_EQ(Stored([&](CArchive& ar) {
                  ar.WriteByte(1);
                  ar.WriteShared(block);
                  ar.WriteShared(CSharedBytes());
                  ar.WriteByte(2);
              }),
              Hex({1, 7, 8, 9, 2}));
    CMemFile file(Hex({1, 7, 8, 9, 2}));
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadByte(), 1);
    const CSharedBytes read = ar.ReadShared(3);
    // Equality goes by content, while IsSameBuffer tells whether the two share storage.
    EXPECT_EQ(read, block);
    EXPECT_FALSE(read.IsSameBuffer(block));
    // A read of length zero takes nothing from the file, so the closing 2 is still next.
    EXPECT_TRUE(ar.ReadShared(0).empty());
    EXPECT_EQ(ar.ReadByte(), 2);
}

TEST(Archive, WrongDirectionIsRefused)
{
    EXPECT_EQ(CauseOfReading(Hex({1, 2, 3, 4}), [](CArchive& ar) { ar << std::int32_t{1}; }),
              CArchiveException::readOnly);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try
    {
        ar.ReadInt32();
        // FAIL returns from the test, so the checks in the handler run only when the read did
        // throw.
        FAIL() << "read while storing";
    }
    catch (const CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        EXPECT_FALSE(e.GetErrorMessage().empty());
    }
    // A storing archive has nothing to read and reports zero, without throwing as the reads do.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
}

TEST(Archive, VersionBeingReadIsRestoredAfterANestedRecord)
{
    CMemFile file(Hex({1, 2}));
    CArchive ar(&file, CArchive::load);
    ar.SetVersionBeingRead(12.13);
    {
        CScopedArchiveVersion gear(ar, 4.5);
        EXPECT_EQ(ar.GetVersionBeingRead(), 4.5);
        try
        {
            // ReadInt32 needs four bytes and the file has two, so it throws while inner is alive.
            // Unwinding destroys inner, and that must bring back 4.5, not the outermost 12.13.
            CScopedArchiveVersion inner(ar, 1.11);
            ar.ReadInt32();
        }
        catch (const CArchiveException&)
        {
        }
        EXPECT_EQ(ar.GetVersionBeingRead(), 4.5);
    }
    EXPECT_EQ(ar.GetVersionBeingRead(), 12.13);
}

TEST(Archive, FilesOnDiskAndSafeSaves)
{
    kvtest::TempDir dir;
    const wxString path = wxString::FromUTF8(dir.File("drawing.tqf"));
    kvtest::WriteFileBytes(dir.File("drawing.tqf"), "previous");

    {   // A save that is not committed leaves the previous file whole and no stray file behind.
        CSafeSaveFile out;
        ASSERT_TRUE(out.Create(path));
        // Declared after out, the archive is destroyed first, while its file still exists.
        CArchive ar(&out, CArchive::store);
        ar << wxString("half");
    }
    EXPECT_EQ(kvtest::ReadFileBytes(dir.File("drawing.tqf")), "previous");
    // The empty braces make the end iterator, so this counts the folder's entries: drawing.tqf and
    // nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    {
        CSafeSaveFile out;
        ASSERT_TRUE(out.Create(path));
        CArchive ar(&out, CArchive::store);
        ar << std::int32_t{42} << wxString::FromUTF8("B\xC3\xBChne");
        // The archive has to be done with the file before Commit puts it in place of the old one.
        ar.Close();
        ASSERT_TRUE(out.Commit());
    }

    CFile in;
    ASSERT_TRUE(in.Open(path, CFile::modeRead));
    EXPECT_EQ(in.GetFileName(), "drawing.tqf");
    CArchive ar(&in, CArchive::load);
    // 4 bytes of int32, 4 of string head (FF FE FF 05) and five units of two bytes each.
    EXPECT_EQ(ar.GetBytesLeft(), 4u + 4u + 10u);
    EXPECT_EQ(ar.ReadInt32(), 42);
    EXPECT_EQ(ar.ReadString(), wxString::FromUTF8("B\xC3\xBChne"));
    try
    {
        ar.ReadInt32();
        FAIL() << "read past the end";
    }
    catch (const CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_TRUE(e.GetErrorMessage().Contains("\"drawing.tqf\""));
    }

    wxString error;
    CFile missing;
    EXPECT_FALSE(missing.Open(wxString::FromUTF8(dir.File("none.tqf")), CFile::modeRead, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(missing.Open(wxString::FromUTF8(dir.Path().string()), CFile::modeRead));   // a folder
}

}

// A memory file written at its end, inside, across its end and past it after a seek holds what
// a file on disk would: the gap left by the seek reads as zeros.
TEST(MemFile, WritesLandWhereThePositionSays)
{
    CMemFile file(2);
    // An ASSERT in a lambda returns from the lambda only, so after a failed seek or write the test
    // goes on to its next check.
    const auto write = [&](std::int64_t at, std::vector<std::uint8_t> bytes) {
        ASSERT_TRUE(file.Seek(at, CFile::begin));
        ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
        EXPECT_EQ(file.GetPosition(), static_cast<std::uint64_t>(at) + bytes.size());
    };
    write(0, {1, 2, 3, 4});
    write(4, {5, 6});
    EXPECT_EQ(file.GetBytes(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    write(1, {9, 9});
    EXPECT_EQ(file.GetBytes(), (std::vector<std::uint8_t>{1, 9, 9, 4, 5, 6}));
    // Position 5 is the last of six bytes: one 7 replaces the 6 and two extend the file to eight.
    write(5, {7, 7, 7});
    EXPECT_EQ(file.GetBytes(), (std::vector<std::uint8_t>{1, 9, 9, 4, 5, 7, 7, 7}));
    // The length is 8, so bytes 8 and 9 are the gap and the new byte lands at index 10.
    write(10, {8});
    EXPECT_EQ(file.GetBytes(), (std::vector<std::uint8_t>{1, 9, 9, 4, 5, 7, 7, 7, 0, 0, 8}));
    // An empty write succeeds even with a null pointer, and the length stays 11.
    EXPECT_TRUE(file.Write(nullptr, 0));
    EXPECT_EQ(file.GetLength(), 11u);
}
