#pragma once

#include <cstddef>
#include <string>

// The length of the text command at the front of bytes, read as the bridge firmware reads its
// byte stream: by the first character, then a fixed number of further characters; where the
// console's forms of one letter differ in length, by the character after it ("r", "rX",
// "r0000") or by a run of hex digits ("s0", "s0A"; "w1200", "w3As"). 0 while the command is not
// complete yet, and for a first byte that starts no command of the console: the idle gap after
// the sender's last byte ends such input.
size_t BridgeCommandLength(const std::string& bytes);
