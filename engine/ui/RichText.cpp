/*
 * Turns tagged text into styled runs, plain text or a shortened piece of markup. Tokenize cuts the
 * input into text and known tags, then Balance marks the tags that form pairs. Parse and Prefix
 * walk the tokens, treating unmarked tags as visible characters, and Strip joins the text of
 * Parse's runs. Both steps must run in that order, since markup stays false until Balance sets it.
 */
#include "engine/ui/RichText.h"

#include "engine/system/Strings.h"
#include "engine/ui/ColorUtility.h"

namespace engine::ui {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

// raw is a view into the caller's string, so tokens must not outlive the markup they were cut
// from.
struct Token {
  std::string_view raw;   // the characters as written, shown when the tag is not markup
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Bold;
  Color color;
  int size = 0;
  bool markup = false;    // a balanced, known tag
};

std::string_view Unquote(std::string_view v) {
  // Only a matching pair of quotes is removed. The size test keeps a lone quote, which is both
  // front and back, from counting as a pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Reads "<...>" content; false when it is no tag we know.
bool ReadTag(std::string_view body, Token& t) {
  if (body == "b") { t.kind = TagKind::Bold; return true; }
  if (body == "i") { t.kind = TagKind::Italic; return true; }
  if (body == "/b") { t.kind = TagKind::Bold; t.closing = true; return true; }
  if (body == "/i") { t.kind = TagKind::Italic; t.closing = true; return true; }
  if (body == "/color") { t.kind = TagKind::Color; t.closing = true; return true; }
  if (body == "/size") { t.kind = TagKind::Size; t.closing = true; return true; }
  if (body.starts_with("color=")) {
    t.kind = TagKind::Color;
    return ColorUtility::TryParseHtmlString(Unquote(body.substr(6)), t.color);
  }
  if (body.starts_with("size=")) {
    std::string_view digits = Unquote(body.substr(5));
    // Four digits at most keep n within 9999, so the sum below cannot overflow. A size of 0 is
    // refused after the loop.
    if (digits.empty() || digits.size() > 4) return false;
    int n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    if (n <= 0) return false;
    t.kind = TagKind::Size;
    t.size = n;
    return true;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t textStart = 0, i = 0;
  auto flushText = [&](size_t end) {
    if (end <= textStart) return;
    Token text;
    text.raw = s.substr(textStart, end - textStart);
    tokens.push_back(text);
  };
  while (i < s.size()) {
    if (s[i] != '<') { ++i; continue; }
    size_t close = s.find('>', i + 1);
    // With no '>' left there can be no further tag, so the rest goes out as text in the final
    // flush.
    if (close == std::string_view::npos) break;
    // A '<' inside the candidate means the first one was a plain character.
    size_t nextOpen = s.find('<', i + 1);
    // In "a < b <i>" the '<' at 2 is passed over and the scan resumes at the one at 6. When there
    // is no further '<', npos is larger than close and the test fails.
    if (nextOpen < close) { i = nextOpen; continue; }
    Token tag;
    tag.raw = s.substr(i, close - i + 1);
    if (ReadTag(s.substr(i + 1, close - i - 1), tag)) {
      // The text before the tag has to be pushed first to keep the tokens in source order.
      flushText(i);
      tag.isTag = true;
      tokens.push_back(tag);
      textStart = close + 1;
    }
    // After an unknown tag textStart has not moved, so its characters join the surrounding text.
    i = close + 1;
  }
  flushText(s.size());
  return tokens;
}

// Pairs each closing tag with the nearest open tag of its kind; opens left between them
// stay unpaired and read as text.
void Balance(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) { open.push_back(i); continue; }
    // In "<b><i></b></i>" the "</b>" pairs with "<b>" and drops the "<i>" above it. The "</i>"
    // then finds no partner, so both italic tags read as text. Marked pairs are therefore properly
    // nested, which Parse and Prefix rely on.
    for (size_t k = open.size(); k-- > 0;) {
      if (tokens[open[k]].kind == t.kind) {
        tokens[open[k]].markup = true;
        t.markup = true;
        open.resize(k);
        break;
      }
    }
  }
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view markup, Color baseColor, int baseSize) {
  std::vector<Token> tokens = Tokenize(markup);
  Balance(tokens);

  // The base style sits at the bottom of each stack. Only paired closing tags pop, so back() has a
  // value throughout.
  std::vector<Color> colors{baseColor};
  std::vector<int> sizes{baseSize};
  int bold = 0, italic = 0;
  std::vector<Run> runs;
  auto append = [&](std::string_view text) {
    if (text.empty()) return;
    Run style{std::string(), colors.back(), bold > 0, italic > 0, sizes.back()};
    if (!runs.empty()) {
      Run& last = runs.back();
      // Joining text of equal style keeps neighbouring runs different, for example when a colour
      // tag repeats the current colour.
      if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
          last.size == style.size) {
        last.text.append(text);
        return;
      }
    }
    style.text.assign(text);
    runs.push_back(std::move(style));
  };
  for (const Token& t : tokens) {
    if (!t.isTag || !t.markup) { append(t.raw); continue; }
    switch (t.kind) {
      case TagKind::Bold: bold += t.closing ? -1 : 1; break;
      case TagKind::Italic: italic += t.closing ? -1 : 1; break;
      case TagKind::Color:
        if (t.closing) colors.pop_back(); else colors.push_back(t.color);
        break;
      case TagKind::Size:
        if (t.closing) sizes.pop_back(); else sizes.push_back(t.size);
        break;
    }
  }
  return runs;
}

std::string RichText::Strip(std::string_view markup) {
  std::string out;
  // The colour and size passed here do not matter, since only the text of the runs is used.
  for (const Run& run : Parse(markup, Color{}, 0)) out += run.text;
  return out;
}

std::string RichText::Prefix(std::string_view markup, int count) {
  std::vector<Token> tokens = Tokenize(markup);
  Balance(tokens);
  std::string out;
  std::vector<TagKind> open;
  int left = count;
  for (const Token& t : tokens) {
    // Stops before any tag that follows the last counted character. Prefix("<b>hello</b>", 2)
    // copies "<b>" and "he", then the closing loop adds "</b>". A count of zero or less gives an
    // empty string.
    if (left <= 0) break;
    if (t.isTag && t.markup) {
      out.append(t.raw);
      if (!t.closing) open.push_back(t.kind);
      else if (!open.empty()) open.pop_back();
      continue;
    }
    std::string_view shown = Utf8Prefix(t.raw, left);
    out.append(shown);
    left -= CodePointCount(shown);
  }
  // Closing runs from the innermost tag outwards to keep the nesting valid.
  for (auto k = open.rbegin(); k != open.rend(); ++k) {
    switch (*k) {
      case TagKind::Bold: out += "</b>"; break;
      case TagKind::Italic: out += "</i>"; break;
      case TagKind::Color: out += "</color>"; break;
      case TagKind::Size: out += "</size>"; break;
    }
  }
  return out;
}

}  // namespace engine::ui
