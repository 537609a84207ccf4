// The boundary between the program and its two printing modules, rm640-pdf.so (cairo,
// fontconfig, libpaper) and rm640-cups.so (libcups). They are loaded on first use, so a
// program that never prints never maps those libraries. Plain C types only: the modules
// are built with the program, but nothing of the C++ library crosses the boundary.
#pragma once

#include <stddef.h>

extern "C" {

// Bumped whenever a table below changes; a module of another version is refused.
#define RM640_PRINT_MODULES_ABI 1

// Receives the document in pieces; returns 0, or -1 to stop with a write error.
typedef int (*rm640_sink)(void* context, const unsigned char* data, size_t size);

struct rm640_pdf_module {
  int abi;
  // The page size in PostScript points of a paper name ("a4", "letter", ...), or of the
  // system's paper (PAPERSIZE, PAPERCONF, /etc/papersize) when name is null; its
  // canonical name goes to chosen. 0, or -1 when the name is unknown.
  int (*paper)(const char* name, double* width, double* height, char* chosen, size_t chosenSize);
  // Draws UTF-8 text, pages ended by form feeds, lines by line feeds, as a PDF with one
  // page per text page, 66 lines of 80 columns set to fit the sheet. 0, or -1 with one
  // line in error.
  int (*render)(const char* text, size_t size, const char* title, double width, double height, rm640_sink sink,
                void* context, char* error, size_t errorSize);
};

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

// The one symbol each module exports.
const rm640_pdf_module* rm640_pdf_module_table(void);
const rm640_cups_module* rm640_cups_module_table(void);

}  // extern "C"
