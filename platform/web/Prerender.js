// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The module's start under Node, for the site's build (linked with --pre-js instead of Page.js):
// a stand-in for the few parts of the DOM that the toolkit's start uses, and, once main has
// returned (before the first tick), the form it built, written to stdout as JSON: its markup,
// with each element's style as a rule of a style sheet (the page's policy refuses style
// attributes), which element has the focus (data-kd-focus, which Pending.js gives it), and the
// font families the module asked about (data-kd-fonts).

var KDStandIn = (function() {
  var voids = {input: true};
  var reflected = {
    id: 'id', dir: 'dir', type: 'type', autocomplete: 'autocomplete', inputMode: 'inputmode',
    enterKeyHint: 'enterkeyhint', className: 'class'
  };

  function escape(text, quotes) {
    text = String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    return quotes ? text.replace(/"/g, '&quot;') : text;
  }

  function kebab(name) {
    return name.replace(/[A-Z]/g, function(letter) {
      return '-' + letter.toLowerCase();
    });
  }

  function Style() {
    var declarations = new Map();
    var style = {
      setProperty: function(name, value) {
        declarations.set(name, String(value));
      },
      getPropertyValue: function(name) {
        return declarations.get(name) || '';
      },
      declarations: declarations,
    };
    return new Proxy(style, {
      get: function(target, name) {
        if (name in target) return target[name];
        return declarations.get(kebab(String(name))) || '';
      },
      set: function(target, name, value) {
        declarations.set(kebab(String(name)), String(value));
        return true;
      },
    });
  }

  function ClassList(element) {
    var names = function() {
      return (element.getAttribute('class') || '').split(/\s+/).filter(Boolean);
    };
    var store = function(list) {
      element.setAttribute('class', list.join(' '));
    };
    return {
      contains: function(name) {
        return names().indexOf(name) >= 0;
      },
      add: function(name) {
        if (names().indexOf(name) < 0) store(names().concat([name]));
      },
      remove: function(name) {
        store(names().filter(function(other) {
          return other != name;
        }));
      },
      toggle: function(name, on) {
        if (on === undefined) on = !this.contains(name);
        if (on) this.add(name); else this.remove(name);
        return on;
      },
    };
  }

  var created = 0;
  function Element(tag) {
    var element = this;
    this.created = ++created;
    this.tagName = tag.toUpperCase();
    this.localName = tag;
    this.attributes = new Map();
    this.children = [];
    this.parentNode = null;
    this.text = '';
    this.style = Style();
    this.classList = ClassList(this);
    this.dataset = new Proxy({}, {
      get: function(target, name) {
        return element.getAttribute('data-' + kebab(String(name)));
      },
      set: function(target, name, value) {
        element.setAttribute('data-' + kebab(String(name)), value);
        return true;
      },
    });
  }
  Element.prototype = {
    setAttribute: function(name, value) {
      this.attributes.set(name, String(value));
    },
    getAttribute: function(name) {
      return this.attributes.has(name) ? this.attributes.get(name) : null;
    },
    removeAttribute: function(name) {
      this.attributes.delete(name);
    },
    addEventListener: function() {},
    removeEventListener: function() {},
    appendChild: function(child) {
      return this.insertBefore(child, null);
    },
    append: function() {
      for (var i = 0; i < arguments.length; ++i) this.appendChild(arguments[i]);
    },
    insertBefore: function(child, before) {
      if (child.parentNode) child.remove();
      var at = before ? this.children.indexOf(before) : -1;
      if (at < 0) this.children.push(child); else this.children.splice(at, 0, child);
      child.parentNode = this;
      return child;
    },
    remove: function() {
      if (!this.parentNode) return;
      var siblings = this.parentNode.children;
      siblings.splice(siblings.indexOf(this), 1);
      this.parentNode = null;
    },
    // Class selectors only: all that the toolkit asks.
    closest: function(selector) {
      var name = selector.replace(/^\./, '');
      for (var node = this; node; node = node.parentNode) {
        if (node.classList && node.classList.contains(name)) return node;
      }
      return null;
    },
    focus: function() {
      document.activeElement = this;
    },
    set textContent(text) {
      this.children.forEach(function(child) {
        child.parentNode = null;
      });
      this.children = [];
      this.text = String(text);
    },
    get textContent() {
      return this.text;
    },
    set hidden(on) {
      if (on) this.setAttribute('hidden', ''); else this.removeAttribute('hidden');
    },
    get hidden() {
      return this.attributes.has('hidden');
    },
    set spellcheck(on) {
      this.setAttribute('spellcheck', on ? 'true' : 'false');
    },
    set maxLength(length) {
      this.setAttribute('maxlength', length);
    },
    get maxLength() {
      return this.attributes.has('maxlength') ? +this.attributes.get('maxlength') : -1;
    },
    set tabIndex(index) {
      this.setAttribute('tabindex', index);
    },
    // A box's value is its attribute here: the page shows it before the module runs.
    set value(text) {
      this.setAttribute('value', text);
    },
    get value() {
      return this.getAttribute('value') || '';
    },
    getContext: function() {
      // Every family measures as the served one: only the served font counts as installed.
      return {
        font: '',
        measureText: function() {
          return {width: 100};
        },
      };
    },
  };
  Object.keys(reflected).forEach(function(property) {
    Object.defineProperty(Element.prototype, property, {
      get: function() {
        return this.getAttribute(reflected[property]) || '';
      },
      set: function(value) {
        this.setAttribute(reflected[property], value);
      },
    });
  });

  var root = new Element('main');
  root.id = 'kockadobas';
  var body = new Element('body');
  body.appendChild(root);
  var html = new Element('html');
  html.appendChild(body);
  html.clientWidth = 1280;
  globalThis.document = {
    documentElement: html,
    body: body,
    title: '',
    activeElement: body,
    createElement: function(tag) {
      return new Element(tag);
    },
    getElementById: function(id) {
      return id == 'kockadobas' ? root : null;
    },
  };
  globalThis.window = {addEventListener: function() {}, removeEventListener: function() {}};
  globalThis.matchMedia = function() {
    return {matches: false, addEventListener: function() {}, removeEventListener: function() {}};
  };

  // The markup of root's children; each style becomes a rule for the element's data-kd-style.
  function serialise() {
    var rules = [];
    var write = function(element) {
      var attributes = new Map(element.attributes);
      if (element.style.declarations.size) {
        attributes.set('data-kd-style', rules.length + 1);
        var declarations = [];
        element.style.declarations.forEach(function(value, name) {
          declarations.push(name + ': ' + value + ';');
        });
        rules.push('.kd-place [data-kd-style="' + (rules.length + 1) + '"] { ' +
                   declarations.join(' ') + ' }');
      }
      // The module adopts the controls in the order it creates them.
      if (element.classList.contains('kd-control')) attributes.set('data-kd-created', element.created);
      if (element.classList.contains('kd-row')) attributes.set('data-kd-row', element.kdRow);
      if (element.classList.contains('kd-place')) {
        attributes.set('data-kd-drawn', '');
        // The families the module asked about, for the page to look up ahead.
        attributes.set('data-kd-fonts', JSON.stringify(Object.keys(KD.fonts).filter(function(family) {
          return family != KD.served;
        })));
      }
      if (document.activeElement == element) attributes.set('data-kd-focus', '');
      var markup = '<' + element.localName;
      attributes.forEach(function(value, name) {
        markup += ' ' + name + (value === '' ? '' : '="' + escape(value, true) + '"');
      });
      markup += '>';
      if (voids[element.localName]) return markup;
      return markup + escape(element.text) + element.children.map(write).join('') + '</' +
             element.localName + '>';
    };
    var markup = root.children.map(write).join('\n');
    return {form: markup, style: rules.join('\n'), title: document.title};
  }

  return {Element: Element, serialise: serialise};
})();

// The site's module, which this one (inline in its loader) stands for.
var kdModuleFile = 'kockadobas.wasm';

var Module = {
  postRun: [function() {
    process.stdout.write(JSON.stringify(KDStandIn.serialise()) + '\n');
    // Before the first tick: the sentence is not written yet, as at a real start.
    process.exit(0);
  }],
};
