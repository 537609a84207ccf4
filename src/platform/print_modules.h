// The boundary between the program and its printing module, rm640-cups.so (libcups). It
// is loaded on first use, so a program that never prints never maps those libraries.
// Plain C types only: the module is built with the program, but nothing of the C++
// library crosses the boundary. (PDF pages are drawn by a program of their own,
// rm640-pdf: platform/pdf_pages.h.)
#pragma once

#include <stddef.h>

extern "C" {

// Bumped whenever a table below changes; a module of another version is refused.
#define RM640_PRINT_MODULES_ABI 1

struct rm640_cups_module {
  int abi;
  // 1 when the destination (null or "" for the default) exists, is not stopped and takes jobs.
  int (*ready)(const char* queue);
  // 1 when the destination takes application/pdf documents.
  int (*takes_pdf)(const char* queue);
  // Sends one document as one job. options: name, value, name, value, ..., null. 0, or
  // -1 with one line in error.
  int (*print)(const char* queue, const char* title, const char* format, const char* const* options, const void* data,
               size_t size, char* error, size_t errorSize);
};

// The one symbol the module exports.
const rm640_cups_module* rm640_cups_module_table(void);

}  // extern "C"
