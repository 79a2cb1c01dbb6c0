#pragma once
// Reads an MPEG transport stream as a demultiplexer would start to: the packet framing, the
// program association table, the first program's map, and how many packets each of the
// program's elementary streams has.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tests {

struct TransportStreamFacts {
    std::size_t packets = 0;
    bool framed = false;  // whole 188-byte packets, each beginning with the sync byte 0x47
    std::optional<int> pmtPid;
    std::map<int, int> streamTypes;   // elementary PID -> stream type, from the program map
    std::map<int, int> packetsByPid;  // packets seen per PID

    // Stream types by ISO/IEC 13818-1 and its registered extensions.
    static bool IsVideo(int type) {
        return type == 0x01 || type == 0x02 || type == 0x10 || type == 0x1B || type == 0x24;
    }
    static bool IsAudio(int type) {
        return type == 0x03 || type == 0x04 || type == 0x0F || type == 0x11 || type == 0x81 || type == 0x87;
    }
    // Elementary streams of the kind that carry data in the file.
    int StreamsWithData(bool (*kind)(int)) const {
        int count = 0;
        for (const auto& [pid, type] : streamTypes) {
            const auto seen = packetsByPid.find(pid);
            if (kind(type) && seen != packetsByPid.end() && seen->second > 0) ++count;
        }
        return count;
    }
};

inline TransportStreamFacts ProbeTransportStream(const std::string& bytes) {
    constexpr std::size_t kPacket = 188;
    TransportStreamFacts facts;
    facts.packets = bytes.size() / kPacket;
    facts.framed = !bytes.empty() && bytes.size() % kPacket == 0;
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    for (std::size_t p = 0; p + kPacket <= bytes.size(); p += kPacket) {
        if (byteAt(p) != 0x47) {
            facts.framed = false;
            continue;
        }
        const int pid = ((byteAt(p + 1) & 0x1F) << 8) | byteAt(p + 2);
        ++facts.packetsByPid[pid];
        const bool unitStart = byteAt(p + 1) & 0x40;
        const int adaptation = (byteAt(p + 3) >> 4) & 0x3;
        if (!unitStart || !(adaptation & 0x1)) continue;
        std::size_t at = p + 4 + ((adaptation & 0x2) ? 1 + byteAt(p + 4) : 0);
        if (at >= p + kPacket) continue;
        at += 1 + byteAt(at);  // pointer field
        if (at + 3 > p + kPacket) continue;
        // Tables that fit in one packet, as a muxer writes small PAT and PMT sections.
        const std::size_t sectionEnd = at + 3 + (((byteAt(at + 1) & 0x0F) << 8) | byteAt(at + 2)) - 4;  // no CRC
        if (sectionEnd > p + kPacket) continue;
        if (pid == 0 && byteAt(at) == 0x00) {
            for (std::size_t e = at + 8; e + 4 <= sectionEnd; e += 4) {
                const int program = (byteAt(e) << 8) | byteAt(e + 1);
                if (program != 0 && !facts.pmtPid) facts.pmtPid = ((byteAt(e + 2) & 0x1F) << 8) | byteAt(e + 3);
            }
        } else if (facts.pmtPid && pid == *facts.pmtPid && byteAt(at) == 0x02) {
            const std::size_t infoLength = ((byteAt(at + 10) & 0x0F) << 8) | byteAt(at + 11);
            for (std::size_t e = at + 12 + infoLength; e + 5 <= sectionEnd;) {
                const int elementaryPid = ((byteAt(e + 1) & 0x1F) << 8) | byteAt(e + 2);
                facts.streamTypes[elementaryPid] = byteAt(e);
                e += 5 + (((byteAt(e + 3) & 0x0F) << 8) | byteAt(e + 4));
            }
        }
    }
    return facts;
}

}  // namespace tests
