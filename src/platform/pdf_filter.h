// Text pages to PDF through the printing system's own text filter (cupsfilter with the
// texttopdf filter), for reports that are mailed rather than printed.
#pragma once

#include <string>
#include <vector>

namespace rm {

// text: UTF-8 lines, pages ended by form feeds. On success pdf holds the document; else
// error says why in one line.
bool TextToPdf(const std::string& text, const std::string& title, std::vector<uint8_t>& pdf, std::string& error);

}  // namespace rm
