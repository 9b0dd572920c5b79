// What the page's scripts share (each web/page_*.js is one subject of the page): ChidonPage, with the
// events by which they hear of the game and of each other, the page's texts, and keys typed for the game.
//   gameStart, gameOver {ending, report}, waitingFor {wait, escapeEnds, secondsLeft, choices}, screenTexts [lines],
//   sound {muted, volume}, notice text, firstFrame, fullscreenRefused
var ChidonPage = {
  handlers: {},
  on: function(name, handler) {
    (ChidonPage.handlers[name] = ChidonPage.handlers[name] || []).push(handler);
  },
  emit: function(name, value) {
    (ChidonPage.handlers[name] || []).forEach(function(handler) { handler(value); });
  },

  element: function(id) { return document.getElementById(id); },

  // A text of the page: every one stands in page.html (its visible texts in place, the others in its
  // template of texts), with {name} filled in from values.
  text: function(name, values) {
    var found = ChidonPage.element('texts').content.querySelector('[data-name="' + name + '"]');
    var text = found ? found.textContent : name;
    return text.replace(/\{(\w+)\}/g, function(all, key) { return values && key in values ? values[key] : all; });
  },

  // Shows a line of the page's in element id ('' hides it).
  say: function(id, text) {
    var element = ChidonPage.element(id);
    element.textContent = text;
    element.hidden = !text;
  },
};
