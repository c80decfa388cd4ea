// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Inlined by the site's build into the page's head, before the style sheet (a script after it
// would hold the page's reading back until the sheet has come): what the user does on the drawn
// form before the module has started, kept in order for the module (KD.replay in
// WebToolkit.js): where the focus goes, each text a box takes, each click (also by Enter or
// Space), each Tab and arrow key, which wait, as the layer decides where they lead.
(function() {
  var drawn = function(target) {
    return target.closest ? target.closest('.kd-place[data-kd-drawn] .kd-form') : null;
  };
  // At the first frame that has the form (a focus or a measure while the page is read would lay
  // it out once more): the touch layout where the form does not fit or the pointer is coarse, as
  // the toolkit decides it once its loader runs (KD.fit), and the focus where the module puts it
  // at start, unless the user has put it elsewhere.
  var first = function() {
    var client = document.querySelector('.kd-place[data-kd-drawn] .kd-client');
    if (!client) {
      if (document.readyState == 'loading') requestAnimationFrame(first);
      return;
    }
    var width = parseFloat(getComputedStyle(client).getPropertyValue('--kd-client-width'));
    if ((width || 0) + 2 + 16 > document.documentElement.clientWidth ||
        matchMedia('(pointer: coarse)').matches) {
      document.documentElement.classList.add('kd-touch');
    }
    var focus = document.querySelector('.kd-place[data-kd-drawn] [data-kd-focus]');
    if (focus && (!document.activeElement || document.activeElement == document.body)) {
      focus.focus();
    }
  };
  requestAnimationFrame(first);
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
      if (/^Arrow(Left|Up|Right|Down)$/.test(event.key) && !event.altKey && !event.metaKey) {
        actions.push({kind: 'arrow', element: event.target, key: event.key});
        return;
      }
      // As the module's form takes it (WebKitGTK names Shift+Tab's key 'Unidentified').
      var tab = event.key == 'Tab' || (event.key == 'Unidentified' && event.code == 'Tab');
      if (!tab || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      var focused = document.activeElement;
      if (drawn(focused)) actions.push({kind: 'tab', element: focused, backwards: event.shiftKey});
    },
  };
  // On the document, for the form that is not read yet: only what happens in the drawn form.
  var wrapped = {};
  Object.keys(listeners).forEach(function(type) {
    wrapped[type] = function(event) {
      if (drawn(event.target)) listeners[type](event);
    };
    document.addEventListener(type, wrapped[type], true);
  });
  window.kdPending = {
    actions: actions,
    stop: function() {
      Object.keys(wrapped).forEach(function(type) {
        document.removeEventListener(type, wrapped[type], true);
      });
    },
  };
})();
