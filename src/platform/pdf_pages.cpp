#include "platform/pdf_pages.h"

#include "platform/print_module_loader.h"

namespace rm {

namespace {

int Append(void* context, const unsigned char* data, size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), data, data + size);
  return 0;
}

}  // namespace

bool FindPaper(const std::string& name, PaperSize& paper, std::string& error) {
  const rm640_pdf_module* m = PdfModule(error);
  if (!m) return false;
  char chosen[64] = "";
  if (m->paper(name.empty() ? nullptr : name.c_str(), &paper.width, &paper.height, chosen, sizeof chosen) != 0) {
    error = std::string("unknown paper size \"") + chosen + "\"";
    return false;
  }
  paper.name = chosen;
  return true;
}

bool DrawPdfPages(const std::string& text, const std::string& title, const PaperSize& paper, std::vector<uint8_t>& pdf,
                  std::string& error) {
  pdf.clear();
  const rm640_pdf_module* m = PdfModule(error);
  if (!m) return false;
  char why[256] = "";
  if (m->render(text.data(), text.size(), title.c_str(), paper.width, paper.height, Append, &pdf, why, sizeof why) !=
      0) {
    error = why;
    pdf.clear();
    return false;
  }
  return true;
}

}  // namespace rm
