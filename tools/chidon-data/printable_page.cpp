/*
 * Builds the whole printable page as one string, in a single pass over the set's topics, their
 * questions and their answers. printablePage writes the head with the inline style, then the title
 * and a summary line, then a section for each topic. Text that comes from the set goes through
 * escapedHtml exactly once on its way in, while the fixed Hebrew wording and the tags are appended
 * as they are. Nothing is written to disk here: the caller gets the string.
 */
#include "printable_page.h"

namespace chidon::data {

namespace {

// Print first: black on white, a question never split over two pages, a topic's heading kept with its
// first question; on screen a readable column.
constexpr const char* kStyle = R"(body {
  font-family: "David CLM", "Frank Ruehl CLM", David, "Times New Roman", serif;
  font-size: 12pt;
  line-height: 1.4;
  color: #000;
  background: #fff;
  max-width: 40em;
  margin: 2em auto;
  padding: 0 1em;
}
h1 { font-size: 20pt; margin: 0; }
.summary { margin: 0.2em 0 1.5em; }
h2 {
  font-size: 15pt;
  border-bottom: 2px solid #000;
  margin: 1.5em 0 0.6em;
  break-after: avoid;
  page-break-after: avoid;
}
.kind { margin: -0.3em 0 0.8em; font-style: italic; }
ol.questions > li { margin-bottom: 0.9em; break-inside: avoid; page-break-inside: avoid; }
.question { font-weight: bold; margin: 0; }
.place { margin: 0; font-size: 10.5pt; }
ol.answers { margin: 0.2em 0 0; }
.right { font-weight: bold; }
.mark { font-weight: normal; font-size: 10.5pt; }
@page { size: A4; margin: 1.5cm; }
@media print {
  body { max-width: none; margin: 0; padding: 0; }
}
)";

// One is said in words with no digit, so the caller passes a complete phrase for it; other counts,
// zero included, get the number before the plural, as in "20 " and the plural for twenty.
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return count == 1 ? std::string(one) : std::to_string(count) + " " + std::string(many);
}

}  // namespace

// Works byte by byte, which suits UTF-8: the bytes of a Hebrew letter are all above 0x7F and fall
// to the default. Escaping twice would show on the page, since "<" becomes "&lt;" and then
// "&amp;lt;".
std::string escapedHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string printablePage(const PrintedSet& set) {
  std::size_t questions = 0;
  // Counted ahead of the main loop because the summary stands above the topics.
  for (const PrintedTopic& topic : set.topics) questions += topic.questions.size();
  const std::string title = escapedHtml(set.title);
  std::string page = "<!DOCTYPE html>\n<html lang=\"he\" dir=\"rtl\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>" + title + " – שאלות ותשובות</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
  page += "<h1>" + title + "</h1>\n";
  page += "<p class=\"summary\">" + counted(set.topics.size(), "נושא אחד", "נושאים") + ", " +
          counted(questions, "שאלה אחת", "שאלות") + ". התשובה הנכונה מודגשת ומסומנת ✔.</p>\n";
  for (std::size_t t = 0; t < set.topics.size(); ++t) {
    const PrintedTopic& topic = set.topics[t];
    page += "<section>\n<h2>" + std::to_string(t + 1) + ". " + escapedHtml(topic.name) + "</h2>\n";
    if (topic.map) page += "<p class=\"kind\">שאלות מפה: המקום מסומן על המפה.</p>\n";
    // A new list for each topic, so the browser's question numbers start again at 1.
    page += "<ol class=\"questions\">\n";
    for (const PrintedQuestion& question : topic.questions) {
      page += "<li>\n<p class=\"question\">" + escapedHtml(question.text) + "</p>\n";
      // Each number beside its name: two numbers side by side would read in either order right to left.
      if (question.place) {
        page += "<p class=\"place\">קו רוחב " + escapedHtml(question.place->latitude) + ", קו אורך " +
                escapedHtml(question.place->longitude) + "</p>\n";
      }
      page += "<ol class=\"answers\">\n";
      for (std::size_t k = 0; k < question.answers.size(); ++k) {
        const std::string answer = escapedHtml(question.answers[k]);
        // right counts from 0 while the list shows 1 to 4: a right of 2 marks the answer numbered
        // 3. A value outside 0 to 3 would leave the question with no answer marked.
        if (static_cast<int>(k) == question.right) {
          page += "<li class=\"right\">" + answer + " <span class=\"mark\">✔ התשובה הנכונה</span></li>\n";
        } else {
          page += "<li>" + answer + "</li>\n";
        }
      }
      page += "</ol>\n</li>\n";
    }
    page += "</ol>\n</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace chidon::data
