// morv-skel: makes and inspects the scrambled skeleton files.
//   morv-skel encode PLAIN SCRAMBLED   scramble a plain text
//   morv-skel decode SCRAMBLED PLAIN   unscramble a skeleton file
//   morv-skel check SCRAMBLED PLAIN    read a skeleton line by line as a run
//                                      does and compare it with its plain text
// Exit status 0 on success, 1 on bad arguments, a file error, a wrong
// checksum, a failed check or a plain text that a run would not read whole.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/TextFile.h"
#include "codec/SkeletonReader.h"

namespace {

using morv::FilePtr;
using morv::kSkeletonLineCount;
using morv::SkeletonReader;

int usage() {
    std::fprintf(stderr,
                 "usage: morv-skel encode PLAIN SCRAMBLED\n"
                 "       morv-skel decode SCRAMBLED PLAIN\n"
                 "       morv-skel check SCRAMBLED PLAIN\n");
    return 1;
}

FilePtr open_or_report(const char* name, const char* mode) {
    FilePtr file(std::fopen(name, mode));
    if (!file) std::fprintf(stderr, "morv-skel: cannot open %s: %s\n", name, std::strerror(errno));
    return file;
}

// Closes the output and reports a failed write (a full disk, say).
bool close_output(FilePtr file, const char* name) {
    bool ok = !std::ferror(file.get());
    if (std::fclose(file.release()) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "morv-skel: cannot write %s\n", name);
    return ok;
}

std::string read_all(std::FILE* file) {
    std::string bytes;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
    return bytes;
}

// A run never delivers a last line without line end (the reader takes the
// byte that ends the file for the checksum and drops what it has stored),
// so encode refuses such a text instead of making a skeleton that loses it.
bool ends_its_last_line(const std::string& text) { return text.empty() || text.back() == '\n' || text.back() == '\r'; }

int convert(bool encode, const char* in_name, const char* out_name) {
    FilePtr in = open_or_report(in_name, "rb");
    if (!in) return 1;
    std::string plain;
    if (encode) {
        plain = read_all(in.get());
        if (std::ferror(in.get())) {
            std::fprintf(stderr, "morv-skel: cannot read %s\n", in_name);
            return 1;
        }
        if (!ends_its_last_line(plain)) {
            std::fprintf(stderr, "morv-skel: %s: the last line has no line end, and a run would not copy it\n",
                         in_name);
            return 1;
        }
    }
    FilePtr out = open_or_report(out_name, "wb");
    if (!out) return 1;
    SkeletonReader reader;
    if (encode) {
        reader.encode_text(plain, out.get());
    } else {
        reader.decode_file(in.get(), out.get());
    }
    if (std::ferror(in.get())) {
        std::fprintf(stderr, "morv-skel: cannot read %s\n", in_name);
        return 1;
    }
    if (!close_output(std::move(out), out_name)) return 1;
    return reader.checksum_failed() ? 1 : 0;
}

// Reads the skeleton as the assembly does and fails unless every line fits
// the run's line buffer and the lines delivered are exactly the plain text
// (a last line without line end, for one, would be lost).
int check(const char* scrambled_name, const char* plain_name) {
    FilePtr scrambled = open_or_report(scrambled_name, "rb");
    FilePtr plain = scrambled ? open_or_report(plain_name, "rb") : nullptr;
    if (!plain) return 1;
    SkeletonReader reader;
    reader.reset();
    std::string delivered;
    char buffer[kSkeletonLineCount + 1];
    int line = 1;
    for (int n; (n = reader.read_line(scrambled.get(), buffer, kSkeletonLineCount)) >= 1; ++line) {
        char last = buffer[n - 1];
        if (last != '\n' && last != '\r') {
            std::fprintf(stderr, "morv-skel: %s: line %d is longer than %d characters\n", plain_name, line,
                         kSkeletonLineCount - 1);
            return 1;
        }
        delivered.append(buffer, static_cast<std::size_t>(n));
    }
    if (reader.checksum_failed()) return 1;
    if (delivered != read_all(plain.get())) {
        std::fprintf(stderr, "morv-skel: %s: a run would not read back %s (text after the last line end?)\n",
                     scrambled_name, plain_name);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) return usage();
    std::string verb = argv[1];
    if (verb == "encode") return convert(true, argv[2], argv[3]);
    if (verb == "decode") return convert(false, argv[2], argv[3]);
    if (verb == "check") return check(argv[2], argv[3]);
    return usage();
}
