// rm640-pdf: print jobs drawn as PDF pages with cairo, in DejaVu Sans Mono, on the
// paper libpaper names. A program of its own, run by rm640 for each PDF
// (platform/pdf_pages.cpp), and linked statically where the system has the archives:
// loading cairo's two dozen shared libraries, and binding their symbols, took longer
// than drawing a whole report.
//
//   rm640-pdf paper [NAME]        the paper's "NAME WIDTH HEIGHT" (points) on stdout;
//                                 the system's paper when NAME is left out or empty
//   rm640-pdf draw PAPER TITLE    UTF-8 text on stdin, pages ended by form feeds, to a
//                                 PDF on stdout; PAPER as NAME above. The paper and the
//                                 font are ready before the text is read, so the text
//                                 may still be in the making when this starts.
//
// Exit status 0; 2 for a paper it does not know (its name on stdout); 1 for any other
// failure, with one line on stderr.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <paper.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

// A printer page of the program's print jobs: 66 lines of 80 columns (11 inches at 6
// lines per inch, 8 inches at 10 characters per inch).
constexpr int kPageLines = 66;
constexpr int kPageColumns = 80;
constexpr int kTabWidth = 8;
// Kept clear on every side, about what a printer cannot reach.
constexpr double kMargin = 28.0;
constexpr const char* kFamily = "DejaVu Sans Mono";

struct Paper {
  std::string name;              // libpaper's name for it, or the name asked for
  double width = 0, height = 0;  // PostScript points; 0 for a paper libpaper does not know
};

// The paper of that name, or the system's paper for null.
Paper FindPaper(const char* name) {
  paperinit();
  char* system = name ? nullptr : systempapername();
  const char* wanted = name ? name : (system ? system : defaultpapername());
  const struct paper* p = wanted ? paperinfo(wanted) : nullptr;
  Paper paper;
  if (p) {
    paper = {papername(p), paperpswidth(p), paperpsheight(p)};
  } else {
    paper.name = wanted ? wanted : "";
  }
  std::free(system);
  paperdone();
  return paper;
}

// Where Debian's fonts-dejavu-core puts the font. Opening it directly spares the few
// milliseconds fontconfig takes to read its configuration, which is more than drawing
// a whole report costs; elsewhere fontconfig is asked.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The font's file as fontconfig lists it; empty when it is not installed. Listed, not
// matched: a match would offer some other font, whose glyphs and widths the pages are
// not made for. A configuration of its own, let go at once, leaves fontconfig nothing
// to hold for the rest of the run.
std::string FontconfigFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, FC_SLANT, FcTypeInteger,
                                      FC_SLANT_ROMAN, FC_WEIGHT, FcTypeInteger, FC_WEIGHT_REGULAR, nullptr);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
  std::string file;
  FcChar8* path = nullptr;
  if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (fonts) FcFontSetDestroy(fonts);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

// The font for cairo. The FreeType face goes with cairo's face, which cairo holds on to
// until the document is done.
struct Font {
  FT_Face face = nullptr;
  cairo_font_face_t* cairo = nullptr;
  // By glyph, the first character the font draws with it, as a PDF reader gets it back
  // from a glyph drawn without its text; kNoCode for a glyph no character has.
  std::vector<uint32_t> firstCode;
  std::string why;  // when the font could not be opened
};

constexpr uint32_t kNoCode = 0xFFFFFFFF;

std::vector<uint32_t> FirstCodes(FT_Face face) {
  std::vector<uint32_t> first(static_cast<size_t>(face->num_glyphs), kNoCode);
  FT_UInt glyph = 0;
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph))
    if (glyph < first.size() && first[glyph] == kNoCode) first[glyph] = static_cast<uint32_t>(code);
  return first;
}

void ReleaseFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

Font OpenFont() {
  Font f;
  f.why = std::string("the font ") + kFamily + " is not installed (Debian package fonts-dejavu-core)";
  std::string file = kFontFile;
  if (access(kFontFile, R_OK) != 0) file = FontconfigFile();
  if (file.empty() || access(file.c_str(), R_OK) != 0) return f;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    f.why = "FreeType cannot be set up";
    return f;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0 || !(face->face_flags & FT_FACE_FLAG_FIXED_WIDTH)) {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    f.why = file + ": not the font " + kFamily;
    return f;
  }
  cairo_font_face_t* cairo = cairo_ft_font_face_create_for_ft_face(face, 0);
  static const cairo_user_data_key_t key{};
  if (cairo_font_face_set_user_data(cairo, &key, face, ReleaseFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairo);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    f.why = file + ": cannot be used";
    return f;
  }
  f.face = face;
  f.cairo = cairo;
  f.firstCode = FirstCodes(face);
  return f;
}

cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                             : CAIRO_STATUS_WRITE_ERROR;
}

constexpr uint32_t kReplacement = 0xFFFD;

// The next code point of UTF-8 text at p (advanced past it); U+FFFD for a bad sequence
// (an overlong form, a surrogate, beyond U+10FFFF included).
uint32_t NextCodePoint(const char*& p, const char* end) {
  size_t at = 0;
  const char32_t cp = rm::DecodeUtf8(p, static_cast<size_t>(end - p), at);
  p += at;
  return cp == rm::kNotUtf8 ? kReplacement : static_cast<uint32_t>(cp);
}

// One sheet's glyphs, drawn in one call: a call per line costs more than all the rest of
// the document. A PDF reader gets each glyph's character back from the font's own map,
// which names the first character the font draws with that glyph: right for every
// character of code page 437. A sheet with a glyph that stands for some other character
// (or none: a character the font lacks) carries its text along, one cluster per
// character, which costs cairo more.
class Sheet {
 public:
  Sheet(const Font& font, double left, double top, double advance, double pitch)
      : font_(font), left_(left), top_(top), advance_(advance), pitch_(pitch) {}

  void AddLine(int line, const char* begin, const char* end) {
    int column = 0;
    for (const char* p = begin; p < end;) {
      if (*p == '\t') {
        column = (column / kTabWidth + 1) * kTabWidth;
        ++p;
        continue;
      }
      if (*p == '\r') {
        ++p;
        continue;
      }
      const uint32_t cp = NextCodePoint(p, end);
      // Blanks are left as gaps: a reader of the PDF sets the columns from the
      // positions, and a page of this program's is half blanks.
      if (cp != ' ') {
        const unsigned long glyph = GlyphOf(cp);
        if (glyph >= font_.firstCode.size() || font_.firstCode[glyph] != cp) withText_ = true;
        glyphs_.push_back({glyph, left_ + column * advance_, top_ + line * pitch_});
        codes_.push_back(cp);
      }
      ++column;
    }
  }

  void Draw(cairo_t* cr) {
    if (withText_) {
      text_.clear();
      clusters_.clear();
      for (uint32_t cp : codes_) {
        const size_t before = text_.size();
        char utf8[4];
        text_.append(utf8, rm::EncodeUtf8(cp, utf8));
        clusters_.push_back({static_cast<int>(text_.size() - before), 1});
      }
      cairo_show_text_glyphs(cr, text_.data(), static_cast<int>(text_.size()), glyphs_.data(),
                             static_cast<int>(glyphs_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                             static_cast<cairo_text_cluster_flags_t>(0));
    } else if (!glyphs_.empty()) {
      cairo_show_glyphs(cr, glyphs_.data(), static_cast<int>(glyphs_.size()));
    }
    glyphs_.clear();
    codes_.clear();
    withText_ = false;
  }

  bool Empty() const { return glyphs_.empty(); }

 private:
  unsigned long GlyphOf(uint32_t cp) {
    if (cp >= kCachedCodePoints) return FT_Get_Char_Index(font_.face, cp);
    if (cache_.empty()) cache_.assign(kCachedCodePoints, 0);
    uint32_t& g = cache_[cp];
    if (g == 0) g = FT_Get_Char_Index(font_.face, cp) + 1;
    return g - 1;
  }

  // Every glyph of code page 437 lies below U+2600.
  static constexpr uint32_t kCachedCodePoints = 0x2600;
  const Font& font_;
  double left_, top_, advance_, pitch_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<uint32_t> codes_;  // the character of each glyph
  bool withText_ = false;
  std::string text_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::vector<uint32_t> cache_;  // glyph + 1 by code point; 0 not looked up yet
};

// The text as a PDF on out, in font (opened), on paper; false with the reason in error.
bool Render(const std::string& text, const char* title, const Paper& paper, const Font& font, FILE* out,
            std::string& error) {
  const double width = paper.width, height = paper.height;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Write, out, width, height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "rm640");
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, font.cairo);

  // The largest size at which 66 lines of 80 columns fit inside the margins, measured
  // on the font itself; the block is then centred on the sheet.
  cairo_set_font_size(cr, 1.0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, "M", &te);
  const double lineEm = fe.ascent + fe.descent;
  double pt = (width - 2 * kMargin) / (kPageColumns * te.x_advance);
  if ((height - 2 * kMargin) / (kPageLines * lineEm) < pt) pt = (height - 2 * kMargin) / (kPageLines * lineEm);
  cairo_set_font_size(cr, pt);
  const double pitch = lineEm * pt;
  const double left = (width - kPageColumns * te.x_advance * pt) / 2;
  const double top = (height - kPageLines * pitch) / 2 + fe.ascent * pt;
  cairo_set_source_rgb(cr, 0, 0, 0);
  Sheet sheet(font, left, top, te.x_advance * pt, pitch);

  // Pages end at form feeds and, as on continuous paper, after 66 lines; the text after
  // the last form feed makes a page only when it holds something.
  const char* p = text.data();
  const char* end = p + text.size();
  int line = 0;
  bool anyPage = false;
  auto endSheet = [&] {
    sheet.Draw(cr);
    cairo_show_page(cr);
    anyPage = true;
  };
  while (p < end) {
    const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!stop) stop = end;
    if (const void* ff = std::memchr(p, '\f', static_cast<size_t>(stop - p))) stop = static_cast<const char*>(ff);
    if (stop > p) {
      for (; line >= kPageLines; line -= kPageLines) endSheet();
      sheet.AddLine(line, p, stop);
    }
    if (stop == end) break;
    if (*stop == '\n') {
      ++line;
    } else {
      endSheet();
      line = 0;
    }
    p = stop + 1;
  }
  if (!sheet.Empty() || !anyPage) endSheet();

  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = status == CAIRO_STATUS_WRITE_ERROR
                ? "the PDF could not be written"
                : std::string("the PDF could not be drawn: ") + cairo_status_to_string(status);
    return false;
  }
  return true;
}

bool ReadAll(FILE* in, std::string& text) {
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
  return !std::ferror(in);
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool paperOnly = mode == "paper" && argc <= 3;
  if (!paperOnly && !(mode == "draw" && argc == 4))
    return Fail("usage: rm640-pdf paper [NAME] | rm640-pdf draw PAPER TITLE");
  const Paper paper = FindPaper(argc > 2 && argv[2][0] != '\0' ? argv[2] : nullptr);
  const bool known = paper.width > 0;
  if (paperOnly || !known) {
    if (known)
      std::printf("%s %.17g %.17g\n", paper.name.c_str(), paper.width, paper.height);
    else
      std::printf("%s\n", paper.name.c_str());
    if (std::fflush(stdout) != 0) return Fail("the paper could not be written");
    return known ? 0 : 2;
  }
  const Font font = OpenFont();
  if (!font.cairo) return Fail(font.why);
  std::string text;
  if (!ReadAll(stdin, text)) return Fail("the text to draw could not be read");
  // The whole document goes out in large pieces.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  std::string error;
  if (!Render(text, argv[3], paper, font, stdout, error)) return Fail(error);
  if (std::fflush(stdout) != 0) return Fail("the PDF could not be written");
  return 0;
}
