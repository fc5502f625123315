// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The replay file: what is written reads back the same, a frame without input costs a byte,
// and every kind of bad file is refused with its reason.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "make_event.h"
#include "old_replay.h"
#include "state/replay_format.h"

namespace {

/// Three frames: a key pressed with the pointer moved, a frame without input, a key let go
/// with a slower frame and two physics steps; then a frame with many events and odd steps.
struct Sample {
    TReplayHeader header;
    TReplayBodyWriter body;
    std::vector<uint8_t> file;

    // Builds the body first, then copies its totals into the header, then encodes both. The order
    // matters, because the decoder refuses a file whose frame count does not fit its body.
    Sample() {
        header.Seed = 0x0123456789ABCDEFULL;
        header.Difficulty = 2;
        header.StartLevel = 3;
        header.LevelFileCrc = 0xCAFEF00D;
        header.LeftKey = 203;
        header.RightKey = 205;
        header.FireKey = 57;
        header.Score = 12345;
        header.Name = "Marta";
        body.Begin(1024);
        body.AddEvent(MakeEvent(platform::EventType::MouseMove, 0, 0.25f, 0.5f, 3.5f));
        body.AddEvent(MakeEvent(platform::EventType::KeyDown, 205));
        body.AddEvent(MakeEvent(platform::EventType::Paint));  // not input: left out
        body.EndFrame(1, 130);
        // The same steps and units as the frame before and no events: the case that should take a
        // single byte.
        body.EndFrame(1, 130);
        body.AddEvent(MakeEvent(platform::EventType::KeyUp, 205));
        // The same position as the pointer's last move, so the writer can store it as unchanged.
        body.AddEvent(MakeEvent(platform::EventType::MouseButtonDown, 0, 0.25f, 0.5f));
        body.AddEvent(MakeEvent(platform::EventType::PadAxis, 0, -0.75f));
        body.EndFrame(2, 171);
        // Forty events in one frame, far more than the others hold, to exercise a large event
        // count. The button numbers wrap at 15, so the last one is 39 % 15 = 9.
        for (int i = 0; i < 40; ++i) body.AddEvent(MakeEvent(platform::EventType::PadButtonDown, i % 15));
        body.EndFrame(9, 12);
        header.Frames = body.Frames();
        header.PlayUnits = body.PlayUnits();
        file = EncodeReplay(header, body.Bytes());
    }
};

TEST(ReplayFormat, ReadsBackWhatWasWritten) {
    const Sample s;
    TReplayHeader header;
    std::vector<uint8_t> bytes;
    // The third argument is the CRC of the levels in use and equals the one in the header. Any
    // other value except 0 would be refused.
    ASSERT_EQ(DecodeReplay(s.file.data(), s.file.size(), 0xCAFEF00D, &header, &bytes), TReplayRefusal::None);
    EXPECT_EQ(header.Seed, s.header.Seed);
    EXPECT_EQ(header.Difficulty, 2);
    EXPECT_EQ(header.StartLevel, 3);
    EXPECT_EQ(header.Name, "Marta");
    EXPECT_EQ(header.Score, 12345);
    EXPECT_EQ(header.Frames, 4u);
    EXPECT_EQ(header.PlayUnits, 130u + 130 + 171 + 12);

    TReplayBodyReader reader;
    reader.Begin(&bytes);
    struct Frame {
        int32_t steps;
        uint32_t units;
        int32_t events;
    };
    const Frame frames[] = {{1, 130, 2}, {1, 130, 0}, {2, 171, 3}, {9, 12, 40}};
    std::vector<platform::Event> events;
    // The reading order is fixed: NextFrame gives the number of events, and that many NextEvent
    // calls follow before the next NextFrame.
    for (const Frame& want : frames) {
        int32_t steps = 0, count = 0;
        uint32_t units = 0;
        ASSERT_TRUE(reader.NextFrame(&steps, &units, &count));
        EXPECT_EQ(steps, want.steps);
        EXPECT_EQ(units, want.units);
        ASSERT_EQ(count, want.events);
        for (int i = 0; i < count; ++i) {
            platform::Event e;
            ASSERT_TRUE(reader.NextEvent(&e));
            events.push_back(e);
        }
    }
    int32_t steps, count;
    uint32_t units;
    // After the fourth frame the reader reports the end instead of inventing a frame.
    EXPECT_FALSE(reader.NextFrame(&steps, &units, &count));
    // 2 + 0 + 3 + 40 events. The Paint event given to the writer is not among them.
    ASSERT_EQ(events.size(), 45u);
    // Index 2 is the released key, 3 and 4 are the button and the axis, and the forty pad buttons
    // take 5 to 44. The positions are exact binary fractions, so plain equality holds.
    EXPECT_EQ(events[0].type, platform::EventType::MouseMove);
    EXPECT_EQ(events[0].x, 0.25f);
    EXPECT_EQ(events[0].y, 0.5f);
    EXPECT_EQ(events[0].dx, 3.5f);
    EXPECT_EQ(events[1].value, 205);
    EXPECT_EQ(events[3].type, platform::EventType::MouseButtonDown);
    EXPECT_EQ(events[3].x, 0.25f);  // kept as "the same as the last"
    EXPECT_EQ(events[4].x, -0.75f);
    EXPECT_EQ(events[44].value, 39 % 15);
}

TEST(ReplayFormat, AFrameWithoutInputCostsOneByte) {
    TReplayBodyWriter body;
    // The 16 is no upper limit: the body grows to 1001 bytes below.
    body.Begin(16);
    body.EndFrame(1, 130);
    // Measured after the very first frame, which has no earlier frame to lean on and must still
    // cost one byte.
    const size_t one = body.Bytes().size();
    for (int i = 0; i < 1000; ++i) body.EndFrame(1, 130);
    EXPECT_EQ(one, 1u);
    EXPECT_EQ(body.Bytes().size(), 1001u);
}

TEST(ReplayFormat, RefusesBadFilesWithTheirReason) {
    const Sample s;
    // Gives each case its own changed copy, so the cases do not affect one another.
    auto with = [&](auto change) {
        std::vector<uint8_t> f = s.file;
        change(f);
        return f;
    };
    // The CRC sits in bytes 8 to 11, low byte first, and covers everything from byte 12 on. A case
    // that changes a later byte must renew it, or the file is refused for its CRC and the check
    // under test is never reached.
    auto recrc = [](std::vector<uint8_t>& f) {
        const uint32_t crc = Crc32(f.data() + 12, f.size() - 12);
        for (int i = 0; i < 4; ++i) f[8 + size_t(i)] = uint8_t(crc >> (8 * i));
    };
    // A level CRC of 0 means the levels are not compared, so those cases fail for their own
    // reason. "A byte changed" leaves the CRC stale on purpose. The version in byte 4 lies before
    // the covered part and needs no new CRC.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t levelCrc;
        TReplayRefusal refusal;
    } cases[] = {
        {"empty", {}, 0, TReplayRefusal::NotAReplay},
        {"another file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 0, TReplayRefusal::NotAReplay},
        {"cut in its magic", {'B', 'M'}, 0, TReplayRefusal::Damaged},
        {"cut in its header", std::vector<uint8_t>(s.file.begin(), s.file.begin() + 40), 0, TReplayRefusal::Damaged},
        {"cut in its body", std::vector<uint8_t>(s.file.begin(), s.file.end() - 3), 0, TReplayRefusal::Damaged},
        {"a byte changed", with([](std::vector<uint8_t>& f) { f[70] ^= 0x10; }), 0, TReplayRefusal::Damaged},
        {"a newer version", with([](std::vector<uint8_t>& f) { f[4] = kReplayVersion + 1; }), 0,
         TReplayRefusal::NewerVersion},
        {"other levels", s.file, 0x12345678, TReplayRefusal::OtherLevelFile},
        {"a difficulty of 3", with([&](std::vector<uint8_t>& f) {
             // Difficulties run from 0 to 2.
             f[20] = 3;
             recrc(f);
         }),
         0, TReplayRefusal::Damaged},
        {"more frames than its body", with([&](std::vector<uint8_t>& f) {
             // The low byte of the frame count: 4 becomes 5 here and 3 in the next case. The count
             // must fit the body exactly, so frames left over are refused as well as missing ones.
             f[52] += 1;
             recrc(f);
         }),
         0, TReplayRefusal::Damaged},
        {"fewer frames than its body", with([&](std::vector<uint8_t>& f) {
             f[52] -= 1;
             recrc(f);
         }),
         0, TReplayRefusal::Damaged},
        {"a bad event kind", with([&](std::vector<uint8_t>& f) {
             // The second byte of the body belongs to the first event.
             f[kReplayHeaderSize + 1] = 31;
             recrc(f);
         }),
         0, TReplayRefusal::Damaged},
        {"a name longer than 10", with([&](std::vector<uint8_t>& f) {
             // The length byte of the entry's name, 5 for "Marta".
             f[40] = 11;
             recrc(f);
         }),
         0, TReplayRefusal::Damaged},
    };
    for (const auto& c : cases) {
        TReplayHeader header;
        // A refused file must leave the caller's header as it was, so nothing may be copied out
        // before all checks have passed. The body pointer is null, yet the body is still checked.
        header.Name = "untouched";
        EXPECT_EQ(DecodeReplay(c.file.data(), c.file.size(), c.levelCrc, &header, nullptr), c.refusal) << c.name;
        EXPECT_EQ(header.Name, "untouched") << c.name;
    }
    EXPECT_STREQ(ReplayRefusalText(TReplayRefusal::OtherLevelFile), "Replay of other levels");
}

TEST(ReplayFormat, AReplayNamesItsLevelSetAndIsRefusedOnAnother) {
    Sample s;
    s.header.LevelSet = "Moss Garden";
    const std::vector<uint8_t> file = EncodeReplay(s.header, s.body.Bytes());
    const std::string garden = "Moss Garden", shipped = kShippedSetName;
    TReplayHeader read;
    EXPECT_EQ(DecodeReplay(file.data(), file.size(), 0, &read, nullptr, &garden), TReplayRefusal::None);
    EXPECT_EQ(read.LevelSet, "Moss Garden");
    // Another set is named as such, even when its levels' CRC differs too.
    EXPECT_EQ(DecodeReplay(file.data(), file.size(), 0x1234, nullptr, nullptr, &shipped),
              TReplayRefusal::OtherLevelSet);
    EXPECT_STREQ(ReplayRefusalText(TReplayRefusal::OtherLevelSet), "Replay of another level set");

    // An old replay was played on the shipped set and still plays there, and only there.
    const std::vector<uint8_t> old = AsVersionOne(EncodeReplay(Sample().header, Sample().body.Bytes()));
    std::vector<uint8_t> body;
    EXPECT_EQ(DecodeReplay(old.data(), old.size(), 0xCAFEF00D, &read, &body, &shipped), TReplayRefusal::None);
    // A version-1 file names no level set, so the reader fills in the shipped one.
    EXPECT_EQ(read.LevelSet, kShippedSetName);
    EXPECT_EQ(read.Name, "Marta");
    // The older header has another size. Getting the body back unchanged shows that its start is
    // found by the file's own header size.
    EXPECT_EQ(body, Sample().body.Bytes());
    // The level CRC is 0 here, so the refusal rests on the set's name alone.
    EXPECT_EQ(DecodeReplay(old.data(), old.size(), 0, nullptr, nullptr, &garden), TReplayRefusal::OtherLevelSet);

    // The name's length and its padding are checked like the entry's name.
    std::vector<uint8_t> bad = file;
    // Byte 64 is the length of the set's name, here one more than allowed. The CRC is renewed
    // below so that this check is the one that answers.
    bad[64] = uint8_t(kReplaySetNameChars + 1);
    const uint32_t crc = Crc32(bad.data() + 12, bad.size() - 12);
    for (int i = 0; i < 4; ++i) bad[8 + size_t(i)] = uint8_t(crc >> (8 * i));
    EXPECT_EQ(DecodeReplay(bad.data(), bad.size(), 0, nullptr, nullptr), TReplayRefusal::Damaged);
    // A version-1 file claiming the new header's size is damaged, not misread.
    std::vector<uint8_t> mixed = old;
    // Byte 6 holds the header's size. It lies before the part the CRC covers, so no new CRC is
    // needed.
    mixed[6] = uint8_t(kReplayHeaderSize);
    EXPECT_EQ(DecodeReplay(mixed.data(), mixed.size(), 0, nullptr, nullptr), TReplayRefusal::Damaged);
}

TEST(ReplayFormat, AReplayCarriesItsSimulationVersionAndAnOlderOneNone) {
    Sample s;
    s.header.Simulation = 7;
    const std::vector<uint8_t> file = EncodeReplay(s.header, s.body.Bytes());
    TReplayHeader read;
    ASSERT_EQ(DecodeReplay(file.data(), file.size(), 0, &read, nullptr), TReplayRefusal::None);
    EXPECT_EQ(read.Simulation, 7);
    EXPECT_EQ(TReplayHeader{}.Simulation, kSimulationVersion);  // what a recording game writes

    // Version 2 had zeros there: read as none; a version-2 file with bytes there is damaged.
    const auto asVersion2 = [](std::vector<uint8_t> f, uint8_t simulation) {
        // Turns a current file into a version-2 one. Byte 4 is outside the CRC, but bytes 34 and
        // 35 are inside it, so it is computed again after they are set.
        f[4] = 2;
        f[34] = simulation;
        f[35] = 0;
        const uint32_t crc = Crc32(f.data() + 12, f.size() - 12);
        for (int i = 0; i < 4; ++i) f[8 + size_t(i)] = uint8_t(crc >> (8 * i));
        return f;
    };
    const std::vector<uint8_t> old = asVersion2(file, 0);
    ASSERT_EQ(DecodeReplay(old.data(), old.size(), 0, &read, nullptr), TReplayRefusal::None);
    EXPECT_EQ(read.Simulation, 0);
    const std::vector<uint8_t> bad = asVersion2(file, 7);
    EXPECT_EQ(DecodeReplay(bad.data(), bad.size(), 0, nullptr, nullptr), TReplayRefusal::Damaged);
    // Made from the file that carries simulation 7, and still read as 0, which stands for none.
    const std::vector<uint8_t> first = AsVersionOne(file);
    ASSERT_EQ(DecodeReplay(first.data(), first.size(), 0, &read, nullptr), TReplayRefusal::None);
    EXPECT_EQ(read.Simulation, 0);
}

TEST(ReplayFormat, CrcIsTheZlibOne) {
    // These nine digits are the usual check input for a CRC-32, and 0xCBF43926 is its known
    // answer.
    const char* text = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text), std::strlen(text)), 0xCBF43926u);
}

}  // namespace

// ---- The entries' replays on disk ------------------------------------------------------------

#include "state/replay_store.h"
#include "temp_folder.h"

namespace {

// Stores a replay with an empty body, since only the header matters to these tests. The ASSERT
// leaves just this helper, not the test, so the count of files afterwards is what stops a test
// whose store failed.
void Store(int table, const char* name, int32_t score, uint64_t seed) {
    TReplayHeader h;
    h.Difficulty = uint8_t(table);
    h.Name = name;
    h.Score = score;
    h.Seed = seed;
    ASSERT_TRUE(StoreEntryReplay(h, EncodeReplay(h, {})));
}

// With an error code, a folder that does not exist gives an empty iteration and a count of 0
// instead of an exception. Folders inside it are not entered.
size_t ReplayCount() {
    size_t n = 0;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(ReplayFolder(), error))
        n += e.path().extension() == ".rpl";
    return n;
}

TEST(ReplayStore, EveryEntryKeepsOneMatchingFileAndTheRestGo) {
    TSavedData saved;
    TempFolder folder;
    TRecordTables tables;
    FillDefaultRecords(tables, false);  // "Anonymous" 10000 .. 1000 in all three
    tables.Tables[1][3].Score = 9000;   // two entries alike: Anonymous 9000, ranks 2 and 4
    Store(1, "Anonymous", 9000, 1);
    Store(1, "Anonymous", 9000, 2);
    Store(1, "Anonymous", 9000, 3);  // one more than the entries that name it
    Store(2, "Anonymous", 9000, 4);  // the same entry of another table
    Store(1, "Anonymous", 500, 5);   // an entry pushed off
    Store(0, "Zed", 10000, 6);       // a name no entry has
    // The three replays with the same table, name and score differ only in their seed, and none
    // may overwrite another.
    ASSERT_EQ(ReplayCount(), 6u);

    PruneReplays(tables);
    EXPECT_EQ(ReplayCount(), 3u);  // ranks 2 and 4 of table 1, rank 2 of table 2
    // The last argument counts from 0, so 1 and 3 are ranks 2 and 4.
    const std::string second = FindEntryReplay(tables, 1, 1);
    const std::string fourth = FindEntryReplay(tables, 1, 3);
    EXPECT_FALSE(second.empty());
    EXPECT_FALSE(fourth.empty());
    // Entries that look alike must not share a file, or one replay would be shown for both.
    EXPECT_NE(second, fourth);
    EXPECT_FALSE(FindEntryReplay(tables, 2, 1).empty());
    // The first entry has 10000 points, and no replay was stored for that score.
    EXPECT_TRUE(FindEntryReplay(tables, 1, 0).empty());
    EXPECT_TRUE(FindEntryReplay(tables, 3, 0).empty());  // no such table

    saved.ClearRecords();  // the tables and every replay
    EXPECT_EQ(ReplayCount(), 0u);
}

TEST(ReplayStore, AReplayThePlayerPutIntoTheFolderIsNeverPrunedNorCleared) {
    TSavedData saved;
    TempFolder folder;
    TRecordTables tables;
    FillDefaultRecords(tables, false);
    TReplayHeader h;
    h.Difficulty = 1;
    h.Name = "Anonymous";
    h.Score = 10;  // names no entry
    std::filesystem::create_directories(ReplayFolder());
    // Neither name fits the form of an entry's replay: the second comes close, but its last part
    // is not a hexadecimal seed. The name decides, not the contents, which match no entry here.
    // They are written directly because StoreEntryReplay picks its own names.
    for (const char* name : {"17.rpl", "d1-0000010000-notahexseed.rpl"}) {
        const std::vector<uint8_t> file = EncodeReplay(h, {});
        ASSERT_TRUE(platform::WriteFileAtomic(ReplayFolder() + "/" + name, file.data(), file.size()));
    }
    Store(0, "Zed", 1, 6);  // an entry's replay that matches no entry

    PruneReplays(tables);
    EXPECT_EQ(ReplayCount(), 2u) << "only the entry's stray replay goes";
    saved.ClearRecords();
    EXPECT_EQ(ReplayCount(), 2u);
    const std::vector<std::string> mine = PlayerReplays();
    ASSERT_EQ(mine.size(), 2u);
    // rfind with position 0 can only match at the start, so this asks whether the path begins with
    // the folder.
    for (const std::string& path : mine) EXPECT_EQ(path.rfind(ReplayFolder(), 0), 0u) << path;
}

TEST(ReplayStore, EachLevelSetKeepsItsReplaysApart) {
    TempFolder folder;
    // A default TRecordFiles stands for the shipped set.
    const TRecordFiles shipped, garden = RecordFilesFor("Moss_Garden");
    TRecordTables tables;
    FillDefaultRecords(tables, false);
    TReplayHeader h;
    h.Difficulty = 1;
    h.Name = "Anonymous";
    h.Score = 10000;
    h.LevelSet = "Moss_Garden";
    ASSERT_TRUE(StoreEntryReplay(h, EncodeReplay(h, {}), garden));
    EXPECT_EQ(ReplayCount(), 0u);  // not among the shipped set's
    EXPECT_TRUE(FindEntryReplay(tables, 1, 0, shipped).empty());
    EXPECT_FALSE(FindEntryReplay(tables, 1, 0, garden).empty());
    // The shipped set's tables and pruning leave the other set's replays alone.
    TRecordTables empty{};
    // Empty tables match no replay, so this prunes as much as it can. That the garden's replay
    // survives shows that pruning stays within the given set, and the next call removes it with
    // the same tables.
    PruneReplays(empty, shipped);
    EXPECT_FALSE(FindEntryReplay(tables, 1, 0, garden).empty());
    PruneReplays(empty, garden);
    EXPECT_TRUE(FindEntryReplay(tables, 1, 0, garden).empty());
}

}  // namespace
