// Prints the programming information report of any image (and any data file name), and
// checks its shape: one page per system in use after the three fixed pages, every page
// ended by a form feed, and the text form for printers made of it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/radio_model.h"
#include "platform/print_text.h"
#include "print/report.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "report: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rm::RadioModel m;
  const size_t n = std::min(size, rm::kImageSize);
  m.image.fill(0xFF);
  std::memcpy(m.image.data(), data, n);
  m.ImageToBlocks();
  m.VariantFromBand(m.generalBlock[4]);
  m.RefreshKeyFlags();
  if (size > rm::kImageSize)
    m.SetDataFileName(std::string(reinterpret_cast<const char*>(data) + rm::kImageSize, size - rm::kImageSize));
  int used = 0;
  for (int s = 0; s < rm::kSystemCount; ++s) used += m.SystemFormat(s) != rm::kFormatNotUsed;
  const rm::RadioImage image = m.image;
  const auto systems = m.systemBlocks;
  const auto general = m.generalBlock;
  const auto dtmf = m.dtmfBlock;

  rm::Printout out(rm::LocalTime{2026, 5, 1, 12, 0, 0});
  rm::PrintReport(out, m);
  const std::string& text = out.Text();
  Check(!text.empty() && text.back() == '\f', "the last page ends with a form feed");
  // A form feed inside a stored name is printed as it is; count the page headers.
  size_t headers = 0;
  for (size_t at = text.find("Radio Programming Information >>"); at != std::string::npos;
       at = text.find("Radio Programming Information >>", at + 1))
    ++headers;
  Check(headers >= static_cast<size_t>(3 + used), "a page for every system in use");
  Check(m.image == image && m.systemBlocks == systems && m.generalBlock == general && m.dtmfBlock == dtmf,
        "the report changes no data");
  const std::string utf8 = rm::PrintJobAsUtf8(text);
  Check(utf8.size() >= text.size() - std::count(text.begin(), text.end(), '\r'), "the text form holds every byte");
  return 0;
}
