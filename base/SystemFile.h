// The streams of the file layer, with the rest of base/Platform.h the one
// place that differs by platform (base/SystemFile.cpp on POSIX,
// base/SystemFileWindows.cpp on Windows). Streams made here read and
// write their descriptor directly: a call that a signal interrupted (EINTR)
// is made again, never reported, and a short write is completed. Every
// stream is binary: on Windows no line end is translated.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace morv {

// Opens path with an fopen mode ("r", "rb", "w", "wb", "w+"); nullptr with
// errno set when it cannot be opened.
std::FILE* open_stream(const std::string& path, const char* mode);
// The same over a descriptor already open, which the stream then owns.
std::FILE* stream_on(int descriptor, const char* mode);

// Writes the whole of data; false with errno set.
bool write_all(int descriptor, const char* data, std::size_t size);

// getc and fread that make an interrupted read again; at the end of the data
// or after an error they return EOF or a short count, and ferror tells which.
int read_byte(std::FILE* file);
std::size_t read_block(std::FILE* file, char* buffer, std::size_t size);

}  // namespace morv
