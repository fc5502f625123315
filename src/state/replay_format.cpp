// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "state/replay_format.h"

#include <algorithm>
#include <cstring>

#include "state/game_state.h"

namespace {

// Turns the input of a game into a compact run of bytes and back, and wraps those bytes in a
// checked file. While recording, events gather until EndFrame writes them behind the frame's head,
// leaving out values that repeat the last ones. The reader mirrors this, so both sides must start
// from the same remembered frame time and position and update them at the same points.
// EncodeReplay adds the checksum last, and DecodeReplay walks the whole body before it hands
// anything out.
constexpr uint8_t kMagic[4] = {'B', 'M', 'R', 'P'};

// Frame head: bits 0-1 physics steps (3: a varint follows with the count), bit 2 the frame
// time changed (a zigzag varint of the change follows), bits 3-7 the events (31: a varint with
// the count less 31 follows).
constexpr uint8_t kStepsEscape = 3;
constexpr uint8_t kTimeChanged = 1 << 2;
constexpr int kEventsEscape = 31;

// Event head: bits 0-4 the kind, bit 5 x as the last event's, bit 6 y as the last event's,
// bit 7 no motion (dx 0).
constexpr uint8_t kSameX = 1 << 5;
constexpr uint8_t kSameY = 1 << 6;
constexpr uint8_t kNoMotion = 1 << 7;

// These numbers are written into files, so a new kind goes just before kKindCount; inserting one
// earlier would change how existing replays read. The event head gives the kind five bits, so it
// must stay below 32.
enum Kind : uint8_t {
    kKeyDown = 1,
    kKeyUp,
    kButtonDown,
    kButtonUp,
    kMove,
    kText,
    kPadDown,
    kPadUp,
    kPadAxis,
    kPadAdded,
    kPadRemoved,
    kFocus,
    kEngineOpened,
    kKindCount
};

// Which fields follow an event's head. PutEvent and NextEvent both go by it, so changing a flag
// changes the file format.
struct KindInfo {
    platform::EventType type;
    bool value;     ///< carries a value byte
    bool position;  ///< carries x and y
    bool motion;    ///< carries dx
    bool axis;      ///< carries x alone
};

// Indexed by Kind, so the rows must keep the enum's order. Row 0 only fills the unused number.
const KindInfo kKinds[kKindCount] = {
    {platform::EventType::None, false, false, false, false},
    {platform::EventType::KeyDown, true, false, false, false},
    {platform::EventType::KeyUp, true, false, false, false},
    {platform::EventType::MouseButtonDown, true, true, false, false},
    {platform::EventType::MouseButtonUp, true, true, false, false},
    {platform::EventType::MouseMove, false, true, true, false},
    {platform::EventType::TextInput, true, false, false, false},
    {platform::EventType::PadButtonDown, true, false, false, false},
    {platform::EventType::PadButtonUp, true, false, false, false},
    {platform::EventType::PadAxis, true, false, false, true},
    {platform::EventType::PadAdded, false, false, false, false},
    {platform::EventType::PadRemoved, false, false, false, false},
    {platform::EventType::AppActivate, true, false, false, false},
    {platform::EventType::EngineOpened, false, false, false, false},
};

// Starts at 1, so 0 is free to mean that the event type is not recorded.
uint8_t KindOf(platform::EventType type) {
    for (uint8_t k = 1; k < kKindCount; ++k)
        if (kKinds[k].type == type) return k;
    return 0;
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02.
void PutVarint(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(uint8_t(value | 0x80));
        value >>= 7;
    }
    out.push_back(uint8_t(value));
}

void PutFloat(std::vector<uint8_t>& out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    // Low byte first whatever the machine's own order, as Get32 reads it back.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(bits >> (8 * i)));
}

// Compares bits, not values: 0.0 and -0.0 differ and a NaN matches itself, so a coordinate left
// out is restored bit for bit.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Folds the sign into the lowest bit so that small changes either way stay short as varints: 0,
// -1, 1, -2 become 0, 1, 2, 3.
uint64_t ZigZag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
int64_t UnZigZag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

void Put16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}
uint16_t Get16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }
uint32_t Get32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

const char* ReplayRefusalText(TReplayRefusal refusal) {
    switch (refusal) {
        case TReplayRefusal::None: return "";
        case TReplayRefusal::NotAReplay: return "Not a replay";
        case TReplayRefusal::Damaged: return "Replay damaged";
        case TReplayRefusal::NewerVersion: return "Replay too new";
        case TReplayRefusal::OtherLevelFile: return "Replay of other levels";
        case TReplayRefusal::OtherLevelSet: return "Replay of another level set";
    }
    // Outside the switch, for a value that is none of the enumerators.
    return "Replay refused";
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    // Undoes the inversion that ended the previous call, so data given in pieces yields the same
    // CRC as in one go.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise,
        // which applies the polynomial without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// ---- Writing -------------------------------------------------------------------------------

void TReplayBodyWriter::Begin(size_t reserve) {
    // Clearing keeps the capacity, so a later game reuses the room of the one before.
    bytes_.clear();
    bytes_.reserve(reserve);
    pendingCount_ = 0;
    frames_ = 0;
    playUnits_ = 0;
    // Must equal the value the reader's Begin sets, since a first frame of 130 units writes no
    // change at all.
    lastUnits_ = 130;
    lastX_ = lastY_ = 0;
}

bool TReplayBodyWriter::AddEvent(const platform::Event& event) {
    // Tested before the limit, so an event type that is not recorded reports true even when the
    // frame is full.
    if (KindOf(event.type) == 0) return true;
    if (pendingCount_ >= kMaxEvents) return false;
    pending_[pendingCount_++] = event;
    return true;
}

// Writes the head, then value, x, y and dx as far as the kind carries them and the head does not
// mark them as left out. NextEvent reads in this same order.
void TReplayBodyWriter::PutEvent(const platform::Event& event) {
    const uint8_t kind = KindOf(event.type);
    const KindInfo& info = kKinds[kind];
    uint8_t head = kind;
    if (info.position || info.axis) {
        if (SameBits(event.x, lastX_)) head |= kSameX;
    }
    if (info.position && SameBits(event.y, lastY_)) head |= kSameY;
    if (info.motion && event.dx == 0) head |= kNoMotion;
    bytes_.push_back(head);
    if (info.value) bytes_.push_back(uint8_t(event.value));
    if ((info.position || info.axis) && !(head & kSameX)) PutFloat(bytes_, event.x);
    if (info.position && !(head & kSameY)) PutFloat(bytes_, event.y);
    if (info.motion && !(head & kNoMotion)) PutFloat(bytes_, event.dx);
    // Remembered only for kinds that carry it, just as the reader does. Pad axes and pointer
    // events share the one last x, so a pointer event after an axis event is compared with the
    // axis value.
    if (info.position || info.axis) lastX_ = event.x;
    if (info.position) lastY_ = event.y;
}

// Writes the head first, then the step count, time change and event count that did not fit in it,
// then the events. After a frame of 130 units, one of 131 with 2 steps and 1 event has the head 2
// + 4 + 8 = 14, followed by the varint 2 for the change of +1.
void TReplayBodyWriter::EndFrame(int32_t steps, uint32_t units) {
    uint8_t head = 0;
    head |= steps >= 0 && steps < kStepsEscape ? uint8_t(steps) : kStepsEscape;
    if (units != lastUnits_) head |= kTimeChanged;
    head |= uint8_t((pendingCount_ < kEventsEscape ? pendingCount_ : kEventsEscape) << 3);
    bytes_.push_back(head);
    // The whole count is written, not the excess over 3; a negative count goes in as 0.
    if ((head & 3) == kStepsEscape) PutVarint(bytes_, uint64_t(steps < 0 ? 0 : steps));
    if (head & kTimeChanged) PutVarint(bytes_, ZigZag(int64_t(units) - int64_t(lastUnits_)));
    // Exactly 31 events also need the extra varint, with 0 in it, because 31 in the head is the
    // escape. A full frame of 256 writes 225.
    if (pendingCount_ >= kEventsEscape) PutVarint(bytes_, uint64_t(pendingCount_ - kEventsEscape));
    for (int i = 0; i < pendingCount_; ++i) PutEvent(pending_[i]);
    pendingCount_ = 0;
    lastUnits_ = units;
    playUnits_ += units;
    ++frames_;
}

// ---- Reading -------------------------------------------------------------------------------

void TReplayBodyReader::Begin(const std::vector<uint8_t>* body) {
    body_ = body;
    at_ = 0;
    framesRead_ = 0;
    lastUnits_ = 130;
    lastX_ = lastY_ = 0;
}

bool TReplayBodyReader::Byte(uint8_t* out) {
    if (body_ == nullptr || at_ >= body_->size()) return false;
    *out = (*body_)[at_++];
    return true;
}

bool TReplayBodyReader::Varint(uint64_t* out) {
    uint64_t value = 0;
    // Ten bytes at most, enough for 64 bits; a longer run of continuation bytes fails instead of
    // shifting too far.
    for (int shift = 0; shift < 64; shift += 7) {
        uint8_t b;
        if (!Byte(&b)) return false;
        value |= uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80)) {
            *out = value;
            return true;
        }
    }
    return false;
}

bool TReplayBodyReader::Float(float* out) {
    // The last test covers the unsigned difference wrapping round if the position were past the
    // end.
    if (body_ == nullptr || body_->size() - at_ < 4 || at_ > body_->size()) return false;
    const uint32_t bits = Get32(body_->data() + at_);
    at_ += 4;
    std::memcpy(out, &bits, 4);
    return true;
}

// The outputs may be partly set when this returns false, so they count only on true. The caller
// must read all of the frame's events before the next call, or an event's byte would be taken for
// a frame head.
bool TReplayBodyReader::NextFrame(int32_t* steps, uint32_t* units, int32_t* events) {
    uint8_t head;
    if (!Byte(&head)) return false;
    uint64_t value = head & 3;
    if (value == kStepsEscape && (!Varint(&value) || value > 1000)) return false;
    *steps = int32_t(value);
    if (head & kTimeChanged) {
        if (!Varint(&value)) return false;
        const int64_t next = int64_t(lastUnits_) + UnZigZag(value);
        if (next < 0 || next > 100000000) return false;  // over 10000 s
        lastUnits_ = uint32_t(next);
    }
    *units = lastUnits_;
    uint64_t count = head >> 3;
    if (count == kEventsEscape) {
        // Bounding the excess before adding it keeps the sum from wrapping; the total is then held
        // to the limit below.
        if (!Varint(&value) || value > TReplayBodyWriter::kMaxEvents) return false;
        count += value;
    }
    if (count > TReplayBodyWriter::kMaxEvents) return false;
    *events = int32_t(count);
    ++framesRead_;
    return true;
}

// Starts from a fresh event, so fields the kind does not carry, and a dx marked as no motion, keep
// what platform::Event{} gives them.
bool TReplayBodyReader::NextEvent(platform::Event* event) {
    uint8_t head;
    if (!Byte(&head)) return false;
    const uint8_t kind = head & 31;
    // Five bits can hold up to 31, more than kKinds has rows, so the kind is checked before it is
    // used as an index.
    if (kind == 0 || kind >= kKindCount) return false;
    const KindInfo& info = kKinds[kind];
    *event = platform::Event{};
    event->type = info.type;
    if (info.value) {
        uint8_t value;
        if (!Byte(&value)) return false;
        event->value = value;
    }
    if (info.position || info.axis) {
        if (head & kSameX)
            event->x = lastX_;
        else if (!Float(&event->x))
            return false;
        lastX_ = event->x;
    }
    if (info.position) {
        if (head & kSameY)
            event->y = lastY_;
        else if (!Float(&event->y))
            return false;
        lastY_ = event->y;
    }
    if (info.motion && !(head & kNoMotion) && !Float(&event->dx)) return false;
    return true;
}

// ---- Files ---------------------------------------------------------------------------------

std::vector<uint8_t> EncodeReplay(const TReplayHeader& header, const std::vector<uint8_t>& body) {
    // Filled with zeros because DecodeReplay refuses a file whose unused name bytes are anything
    // else.
    std::vector<uint8_t> file(kReplayHeaderSize + body.size(), 0);
    uint8_t* h = file.data();
    std::memcpy(h, kMagic, 4);
    Put16(h + 4, kReplayVersion);
    Put16(h + 6, uint16_t(kReplayHeaderSize));
    Put32(h + 12, uint32_t(header.Seed));
    Put32(h + 16, uint32_t(header.Seed >> 32));
    h[20] = header.Difficulty;
    h[21] = header.Windowed;
    Put16(h + 22, header.StartLevel);
    Put32(h + 24, header.LevelFileCrc);
    Put16(h + 28, header.LeftKey);
    Put16(h + 30, header.RightKey);
    Put16(h + 32, header.FireKey);
    Put16(h + 34, header.Simulation);
    Put32(h + 36, uint32_t(header.Score));
    // Ten characters end at byte 50, so byte 51 stays zero, as the decoder requires.
    const size_t length = header.Name.size() < 10 ? header.Name.size() : 10;
    h[40] = uint8_t(length);
    std::memcpy(h + 41, header.Name.data(), length);
    Put32(h + 52, header.Frames);
    Put32(h + 56, header.PlayUnits);
    Put32(h + 60, uint32_t(body.size()));
    const size_t setLength = std::min(header.LevelSet.size(), kReplaySetNameChars);
    h[64] = uint8_t(setLength);
    std::memcpy(h + 65, header.LevelSet.data(), setLength);
    // An empty vector may give a null pointer, which memcpy must not be handed even for zero
    // bytes.
    if (!body.empty()) std::memcpy(h + kReplayHeaderSize, body.data(), body.size());
    // Done last, as it covers everything from byte 12 to the end of the body; a field set after
    // this would make the file read as damaged.
    Put32(h + 8, Crc32(h + 12, file.size() - 12));
    return file;
}

namespace {

/// The header's size for the file's version; 0 when the file says another.
size_t HeaderSizeOf(const uint8_t* data) {
    const uint16_t version = Get16(data + 4);
    // Versions 2 and 3 share the longer header. Newer versions have been refused before this is
    // called.
    const size_t expected = version == 1 ? kReplayV1HeaderSize : kReplayHeaderSize;
    return version != 0 && Get16(data + 6) == expected ? expected : 0;
}

/// The set name of a version-2 header (zeros after it); false when it is damaged.
bool ReadSetName(const uint8_t* data, size_t headerSize, std::string* name) {
    // In a version-1 file byte 64 already belongs to the body, so it must not be read as a name
    // length.
    if (headerSize == kReplayV1HeaderSize) {
        *name = kShippedSetName;
        return true;
    }
    // Keeps the name inside the header: 65 + 31 = 96, where the body begins.
    if (data[64] > kReplaySetNameChars) return false;
    for (size_t i = 65 + data[64]; i < kReplayHeaderSize; ++i)
        if (data[i] != 0) return false;
    name->assign(reinterpret_cast<const char*>(data + 65), data[64]);
    return true;
}

}  // namespace

TReplayRefusal DecodeReplay(const uint8_t* data, size_t size, uint32_t levelFileCrc, TReplayHeader* header,
                            std::vector<uint8_t>* body, const std::string* levelSet) {
    if (data == nullptr || size < 8 || std::memcmp(data, kMagic, 4) != 0) {
        // A file cut inside its magic is still recognisably ours.
        if (data != nullptr && size > 0 && size < 4 && std::memcmp(data, kMagic, size) == 0)
            return TReplayRefusal::Damaged;
        return TReplayRefusal::NotAReplay;
    }
    // Comes before the header size and checksum, so a newer file gets its own refusal even if its
    // layout differs.
    if (Get16(data + 4) > kReplayVersion) return TReplayRefusal::NewerVersion;
    const size_t headerSize = HeaderSizeOf(data);
    // From here on the fixed fields, up to byte 63, can be read without further size checks.
    if (headerSize == 0 || size < headerSize) return TReplayRefusal::Damaged;
    if (Crc32(data + 12, size - 12) != Get32(data + 8)) return TReplayRefusal::Damaged;
    const uint32_t bodySize = Get32(data + 60);
    if (bodySize != size - headerSize) return TReplayRefusal::Damaged;

    TReplayHeader h;
    h.Seed = uint64_t(Get32(data + 12)) | uint64_t(Get32(data + 16)) << 32;
    h.Difficulty = data[20];
    h.Windowed = data[21];
    h.StartLevel = Get16(data + 22);
    h.LevelFileCrc = Get32(data + 24);
    h.LeftKey = Get16(data + 28);
    h.RightKey = Get16(data + 30);
    h.FireKey = Get16(data + 32);
    h.Score = int32_t(Get32(data + 36));
    // Before version 3 the simulation's bytes were 0, and are read as "none".
    h.Simulation = Get16(data + 34);
    if (Get16(data + 4) < 3 && h.Simulation != 0) return TReplayRefusal::Damaged;
    // The length is checked first because the padding loop and the name below both rely on it.
    if (data[40] > 10 || data[51] != 0) return TReplayRefusal::Damaged;
    for (size_t i = 41 + data[40]; i < 51; ++i)
        if (data[i] != 0) return TReplayRefusal::Damaged;
    h.Name.assign(reinterpret_cast<const char*>(data + 41), data[40]);
    h.Frames = Get32(data + 52);
    h.PlayUnits = Get32(data + 56);
    if (h.Difficulty > dfHard || h.StartLevel == 0 || h.LeftKey > 255 || h.RightKey > 255 || h.FireKey > 255)
        return TReplayRefusal::Damaged;

    if (!ReadSetName(data, headerSize, &h.LevelSet)) return TReplayRefusal::Damaged;

    std::vector<uint8_t> bytes(data + headerSize, data + size);
    // The body must read through, frame by frame, to exactly its frame count: playback then
    // trusts it.
    TReplayBodyReader reader;
    reader.Begin(&bytes);
    int32_t steps = 0, events = 0;
    uint32_t units = 0;
    uint64_t total = 0;
    for (uint32_t f = 0; f < h.Frames; ++f) {
        if (!reader.NextFrame(&steps, &units, &events)) return TReplayRefusal::Damaged;
        // Summed in 64 bits so that a total too large for the header's 32-bit field cannot wrap
        // round to match it.
        total += units;
        platform::Event event;
        for (int32_t e = 0; e < events; ++e)
            if (!reader.NextEvent(&event)) return TReplayRefusal::Damaged;
    }
    // A frame that still reads after the stated number means the header's count is too low.
    if (reader.NextFrame(&steps, &units, &events) || total != h.PlayUnits) return TReplayRefusal::Damaged;
    if (levelSet != nullptr && h.LevelSet != *levelSet) return TReplayRefusal::OtherLevelSet;
    if (levelFileCrc != 0 && h.LevelFileCrc != levelFileCrc) return TReplayRefusal::OtherLevelFile;
    // The outputs are written only here, so every refusal leaves the caller's header and body as
    // they were; either pointer may be null.
    if (header != nullptr) *header = h;
    if (body != nullptr) *body = std::move(bytes);
    return TReplayRefusal::None;
}
