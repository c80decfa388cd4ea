// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Inlined by the site's build after the drawn form: what the user does on it before the module
// has started, kept in order for the module (KD.replay in WebToolkit.js): where the focus goes,
// each text a box takes, each click (also by Enter or Space), each Tab and arrow key, which wait,
// as the layer decides where they lead.
(function() {
  var form = document.querySelector('.kd-place[data-kd-drawn] .kd-form');
  if (!form) return;
  // The focus where the module puts it at start.
  var first = form.querySelector('[data-kd-focus]');
  if (first) first.focus();
  var actions = [];
  // An insertion is kept whole (the box shows it meanwhile as the browser takes it); any other
  // change of a box as the text it leaves.
  var inserts = /^insert(Text|FromPaste|FromDrop|FromYank|ReplacementText)$/;
  var text = function(event) {
    var box = event.target;
    if (box.localName == 'input' && !event.isComposing && !inserts.test(event.inputType)) {
      actions.push({kind: 'text', element: box, value: box.value});
    }
  };
  var listeners = {
    focusin: function(event) {
      actions.push({kind: 'focus', element: event.target});
    },
    beforeinput: function(event) {
      var box = event.target, data = event.data;
      if (data == null && event.dataTransfer) data = event.dataTransfer.getData('text/plain');
      if (box.localName != 'input' || data == null || !inserts.test(event.inputType)) return;
      actions.push({kind: 'insert', element: box, value: box.value, start: box.selectionStart,
                    end: box.selectionEnd, data: data});
    },
    input: text,
    compositionend: text,
    click: function(event) {
      var button = event.target.closest('button');
      if (button) actions.push({kind: 'click', element: button});
    },
    keydown: function(event) {
      // An arrow key goes to the layer once it is there; in a box it has moved the caret.
      var arrows = {ArrowLeft: 0, ArrowUp: 1, ArrowRight: 2, ArrowDown: 3};
      if (event.key in arrows && !event.altKey && !event.metaKey) {
        if (form.contains(event.target)) {
          actions.push({kind: 'arrow', element: event.target, key: arrows[event.key]});
        }
        return;
      }
      // As the module's form takes it (WebKitGTK names Shift+Tab's key 'Unidentified').
      var tab = event.key == 'Tab' || (event.key == 'Unidentified' && event.code == 'Tab');
      if (!tab || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      var focused = document.activeElement;
      if (form.contains(focused)) {
        actions.push({kind: 'tab', element: focused, backwards: event.shiftKey});
      }
    },
  };
  Object.keys(listeners).forEach(function(type) {
    form.addEventListener(type, listeners[type], true);
  });
  window.kdPending = {
    actions: actions,
    stop: function() {
      Object.keys(listeners).forEach(function(type) {
        form.removeEventListener(type, listeners[type], true);
      });
    },
  };
})();
