// Writes a small DOS .COM program from its machine code, for the tests that
// run DOS programs in DOSBox: it prints a line, writes RAN.TXT in its
// current directory (the current drive and directory, then its command tail
// as DOS gave it), and ends with return code 3 (INT 21h, function 4Ch).
//
//   make_com OUTPUT.COM
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The program is loaded at offset 100h of its segment.
constexpr std::uint16_t ORIGIN = 0x100;

struct Code {
  std::vector<std::uint8_t> bytes;
  // Places where the address of a data label goes, with that label's index.
  std::vector<std::pair<std::size_t, int>> fixups;

  void op(std::initializer_list<std::uint8_t> b) { bytes.insert(bytes.end(), b); }
  // An instruction whose last two bytes are the address of data label `label`.
  void op_addr(std::initializer_list<std::uint8_t> b, int label) {
    op(b);
    fixups.emplace_back(bytes.size(), label);
    op({0, 0});
  }
};

enum Label { MESSAGE, FILE_NAME, NEWLINE, PLACE, LABELS };

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_com OUTPUT.COM\n");
    return 2;
  }
  Code c;
  c.op_addr({0xBA}, MESSAGE);    // mov dx, MESSAGE
  c.op({0xB4, 0x09});            // mov ah, 09h      ; print a '$'-ended text
  c.op({0xCD, 0x21});            // int 21h
  c.op({0xB4, 0x3C});            // mov ah, 3Ch      ; create RAN.TXT
  c.op({0x31, 0xC9});            // xor cx, cx       ; no attributes
  c.op_addr({0xBA}, FILE_NAME);  // mov dx, FILE_NAME
  c.op({0xCD, 0x21});            // int 21h
  c.op({0x72, 0x00});            // jc END           ; patched below
  const std::size_t jump_to_end = c.bytes.size() - 1;
  c.op({0x89, 0xC3});        // mov bx, ax       ; the file's handle
  c.op({0xB4, 0x19});        // mov ah, 19h      ; current drive, 0 = A
  c.op({0xCD, 0x21});        // int 21h
  c.op({0x04, 'A'});         // add al, 'A'
  c.op_addr({0xA2}, PLACE);  // mov [PLACE], al
  c.op({0xB4, 0x47});        // mov ah, 47h      ; current directory
  c.op({0x30, 0xD2});        // xor dl, dl       ; of the current drive
  c.op({0xBE});              // mov si, PLACE + 3 (after "X:\")
  c.fixups.emplace_back(c.bytes.size(), PLACE);
  c.op({3, 0});
  c.op({0xCD, 0x21});        // int 21h
  c.op_addr({0xBF}, PLACE);  // mov di, PLACE
  const std::size_t scan = c.bytes.size();
  c.op({0x80, 0x3D, 0x00});                                              // scan: cmp byte [di], 0
  c.op({0x74, 0x03});                                                    // je found
  c.op({0x47});                                                          // inc di
  c.op({0xEB, static_cast<std::uint8_t>(scan - (c.bytes.size() + 2))});  // jmp scan
  c.op({0x89, 0xF9});                                                    // found: mov cx, di
  c.op({0x81, 0xE9});  // sub cx, PLACE    ; its length
  c.fixups.emplace_back(c.bytes.size(), PLACE);
  c.op({0, 0});
  c.op_addr({0xBA}, PLACE);        // mov dx, PLACE
  c.op({0xB4, 0x40});              // mov ah, 40h      ; write
  c.op({0xCD, 0x21});              // int 21h
  c.op({0xB9, 0x02, 0x00});        // mov cx, 2
  c.op_addr({0xBA}, NEWLINE);      // mov dx, NEWLINE
  c.op({0xB4, 0x40});              // mov ah, 40h
  c.op({0xCD, 0x21});              // int 21h
  c.op({0x8A, 0x0E, 0x80, 0x00});  // mov cl, [80h] ; the tail's length
  c.op({0x30, 0xED});              // xor ch, ch
  c.op({0xBA, 0x81, 0x00});        // mov dx, 81h   ; the tail
  c.op({0xB4, 0x40});              // mov ah, 40h
  c.op({0xCD, 0x21});              // int 21h
  c.op({0xB4, 0x3E});              // mov ah, 3Eh   ; close
  c.op({0xCD, 0x21});              // int 21h
  c.bytes[jump_to_end] = static_cast<std::uint8_t>(c.bytes.size() - (jump_to_end + 1));
  c.op({0xB8, 0x03, 0x4C});  // END: mov ax, 4C03h ; end with return code 3
  c.op({0xCD, 0x21});        // int 21h

  std::array<std::uint16_t, LABELS> at{};
  const auto data = [&](Label label, std::string_view text) {
    at[label] = static_cast<std::uint16_t>(ORIGIN + c.bytes.size());
    c.bytes.insert(c.bytes.end(), text.begin(), text.end());
  };
  data(MESSAGE, "Hello from DOS.\r\n$");
  data(FILE_NAME, std::string_view("RAN.TXT\0", 8));
  data(NEWLINE, "\r\n");
  data(PLACE, "?:\\");
  c.bytes.resize(c.bytes.size() + 65);  // the directory, at most 64 bytes and its NUL
  for (const auto& [offset, label] : c.fixups) {
    const auto addr =
        static_cast<std::uint16_t>(at[label] + (c.bytes[offset] | c.bytes[offset + 1] << 8));
    c.bytes[offset] = static_cast<std::uint8_t>(addr & 0xFF);
    c.bytes[offset + 1] = static_cast<std::uint8_t>(addr >> 8);
  }

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(c.bytes.data(), 1, c.bytes.size(), out) == c.bytes.size();
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
