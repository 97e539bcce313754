// Runs the scripts the web view adds to every page in a bare JavaScript
// context with small stand-ins for the message handler and the document, and
// checks what the page can see and what reaches the host.

#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "bridge/page_script.h"
#include "platform/gobject_ptr.h"
#include "platform/key_taken_script.h"
#include "platform/print_title_script.h"
#include "shell/shell_bridge.h"

namespace korvinel::platform {
namespace {

constexpr const char* kKey = "AbCdEfGhIj0123456789";

class Script {
 public:
  Script() : context_(jsc_context_new()) {}

  std::string eval(const std::string& code) {
    GObjectPtr<JSCValue> value(jsc_context_evaluate(context_.get(), code.c_str(), -1));
    if (GObjectPtr<JSCException> thrown{jsc_context_get_exception(context_.get())}) {
      g_object_ref(thrown.get());  // get_exception hands out a borrowed reference
      std::string message = jsc_exception_get_message(thrown.get());
      jsc_context_clear_exception(context_.get());
      ADD_FAILURE() << "script threw: " << message;
      return {};
    }
    GCharPtr text(jsc_value_to_string(value.get()));
    return text ? text.get() : "";
  }

 private:
  GObjectPtr<JSCContext> context_;
};

// A message handler stand-in: records what is posted and answers with
// `reply` (a JSON text) or, when `fail` is set, rejects.
const char* kFakeHandler = R"JS(
  var window = globalThis;
  var sent = [], reply = '{"ok":true,"result":null}', fail = null, outcome = null;
  window.webkit = { messageHandlers: { korvinelBridge: { postMessage: function (m) {
    sent.push(m);
    return fail ? Promise.reject(fail) : Promise.resolve(reply);
  } } } };
  function settle(p) {
    outcome = null;
    p.then(function (v) { outcome = "resolved:" + JSON.stringify(v); },
           function (e) { outcome = "rejected:" + (typeof e) + ":" + e; });
  }
)JS";

TEST(BridgeScript, DefinesOneFrozenObjectUnderBothNames) {
  Script js;
  js.eval(kFakeHandler);
  js.eval(bridge::bridge_init_script(kKey));
  EXPECT_EQ(js.eval("window.__KORVINEL_HOST__ === window.__KORVINEL_IPC__"), "true");
  EXPECT_EQ(js.eval("typeof window.__KORVINEL_HOST__.invoke"), "function");
  EXPECT_EQ(js.eval("Object.isFrozen(window.__KORVINEL_HOST__)"), "true");
  // The page cannot replace the object or find the key on it.
  EXPECT_EQ(js.eval("window.__KORVINEL_HOST__ = 1; typeof window.__KORVINEL_HOST__"), "object");
  EXPECT_EQ(js.eval("Object.keys(window).indexOf('__KORVINEL_HOST__')"), "-1");
  EXPECT_EQ(js.eval("JSON.stringify(Object.getOwnPropertyNames(window.__KORVINEL_HOST__))"),
            "[\"invoke\",\"downloads\"]");
  EXPECT_EQ(js.eval("String(window.__KORVINEL_HOST__.invoke).indexOf('" + std::string(kKey) + "')"), "-1");
  // Running the script again (another injection) changes nothing.
  js.eval(bridge::bridge_init_script("another-key-entirely"));
  js.eval("settle(window.__KORVINEL_IPC__.invoke('plugin:sql|load', {db: 'sqlite:korvinel_pos.db'}))");
  EXPECT_EQ(js.eval("JSON.parse(sent[0]).key"), kKey);
}

TEST(BridgeScript, PostsKeyCommandAndArgumentsAndSettlesWithTheReply) {
  Script js;
  js.eval(kFakeHandler);
  js.eval(bridge::bridge_init_script(kKey));
  struct Case {
    const char* setup;
    const char* call;
    const char* outcome;
  };
  const Case cases[] = {
      {"reply = '{\"ok\":true,\"result\":[3,7]}'", "invoke('plugin:sql|execute', {db: 'd', values: [1]})",
       "resolved:[3,7]"},
      {"reply = '{\"ok\":true,\"result\":[{\"n\":1}]}'", "invoke('plugin:sql|select')",
       "resolved:[{\"n\":1}]"},
      {"reply = '{\"ok\":false,\"error\":\"Command plugin:x|y not found\"}'", "invoke('plugin:x|y', {})",
       "rejected:string:Command plugin:x|y not found"},
      {"reply = 'not json'", "invoke('plugin:sql|select', {})",
       "rejected:string:invoke: unreadable reply from the host"},
      {"fail = new Error('handler gone')", "invoke('plugin:sql|select', {})", "rejected:string:handler gone"},
      {"", "invoke(42)", "rejected:string:invoke: the command must be a string"},
      {"var loop = {}; loop.self = loop", "invoke('plugin:sql|select', loop)",
       "rejected:string:invoke: the arguments cannot be sent: JSON.stringify cannot serialize cyclic "
       "structures."},
  };
  for (const auto& c : cases) {
    js.eval(std::string("sent = []; fail = null; ") + c.setup);
    js.eval(std::string("settle(window.__KORVINEL_HOST__.") + c.call + ")");
    EXPECT_EQ(js.eval("outcome"), c.outcome) << c.call;
  }
  js.eval("sent = []; reply = '{\"ok\":true,\"result\":null}'");
  js.eval(
      "settle(window.__KORVINEL_HOST__.invoke('plugin:sql|execute', {db: 'd', query: 'q', values: [1, "
      "'a']}))");
  EXPECT_EQ(js.eval("sent.length"), "1");
  EXPECT_EQ(js.eval("sent[0]"),
            std::string(R"({"key":")") + kKey +
                R"(","cmd":"plugin:sql|execute","args":{"db":"d","query":"q","values":[1,"a"]}})");
  js.eval("sent = []; settle(window.__KORVINEL_HOST__.invoke('plugin:sql|close'))");
  EXPECT_EQ(js.eval("JSON.stringify(JSON.parse(sent[0]).args)"), "{}");
}

TEST(BridgeScript, HandsEachDownloadReportToEveryListenerUntilItIsRemoved) {
  Script js;
  js.eval(kFakeHandler);
  js.eval(bridge::bridge_init_script(kKey));
  const std::string entry = std::string("window.") + bridge::kDownloadEndedEntry;
  EXPECT_EQ(js.eval("typeof " + entry), "function");
  EXPECT_EQ(js.eval("Object.isFrozen(window.__KORVINEL_HOST__.downloads)"), "true");
  // The entry cannot be replaced, so the host's reports reach the bridge.
  EXPECT_EQ(js.eval(entry + " = null; typeof " + entry), "function");
  js.eval(
      "var got = []; var off = window.__KORVINEL_HOST__.downloads.onEnded(function (r) { got.push('a:' + "
      "r.url + "
      "':' + r.saved); });"
      "window.__KORVINEL_HOST__.downloads.onEnded(function () { throw new Error('broken'); });"
      "window.__KORVINEL_HOST__.downloads.onEnded(function (r) { got.push('b:' + r.url); });");
  js.eval(entry + "('{\"url\":\"blob:x/1\",\"saved\":true}')");
  // Text that is no JSON is dropped; a listener that throws stops no other.
  js.eval(entry + "('not json')");
  js.eval("off()");
  js.eval(entry + "('{\"url\":\"blob:x/2\",\"saved\":false}')");
  EXPECT_EQ(js.eval("got.join('|')"), "a:blob:x/1:true|b:blob:x/1|b:blob:x/2");
  EXPECT_EQ(js.eval("try { window.__KORVINEL_HOST__.downloads.onEnded(1); 'added' } catch (e) { e.name }"),
            "TypeError");
}

TEST(BridgeScript, DoesNothingWithoutTheMessageHandler) {
  Script js;
  js.eval("var window = globalThis;");
  js.eval(bridge::bridge_init_script(kKey));
  EXPECT_EQ(js.eval("typeof window.__KORVINEL_HOST__"), "undefined");
  EXPECT_EQ(js.eval(std::string("typeof window.") + bridge::kDownloadEndedEntry), "undefined");
}

// A document stand-in with one body listener, anchors made of plain objects.
const char* kFakeDocument = R"JS(
  var window = globalThis, opened = [], listeners = {};
  window.__KORVINEL_HOST__ = { invoke: function (cmd, args) { opened.push(cmd + " " + args.path); return Promise.resolve(null); } };
  var document = { readyState: "complete", body: { addEventListener: function (type, f) { listeners[type] = f; } } };
  function anchor(href, target) {
    return { tagName: "A", href: href, target: target, parentElement: null,
             getAttribute: function (name) { return name === "href" ? href : null; } };
  }
  function click(target) {
    var event = { target: target, cancelled: false, preventDefault: function () { this.cancelled = true; } };
    opened = [];
    listeners.click(event);
    return (event.cancelled ? "cancelled" : "default") + (opened.length ? " " + opened.join(",") : "");
  }
)JS";

TEST(LinkClickScript, HandsNewWindowLinksToTheShellAndLeavesTheRest) {
  Script js;
  js.eval(kFakeDocument);
  js.eval(shell::link_click_script());
  const std::pair<const char*, const char*> cases[] = {
      {"anchor('https://maps.example/q', '_blank')", "cancelled plugin:shell|open https://maps.example/q"},
      {"anchor('http://example.com', '_blank')", "cancelled plugin:shell|open http://example.com"},
      {"anchor('mailto:owner@example.com', '_blank')",
       "cancelled plugin:shell|open mailto:owner@example.com"},
      {"anchor('tel:919876543210', '_blank')", "cancelled plugin:shell|open tel:919876543210"},
      {"anchor('https://example.com', '')", "default"},  // navigates inside the web view
      {"anchor('https://example.com', '_self')", "default"},
      {"anchor('ftp://example.com/f', '_blank')", "default"},
      {"anchor('file:///etc/passwd', '_blank')", "default"},
      {"anchor('', '_blank')", "default"},
      // A click on an element inside the anchor counts for the anchor.
      {"(function () { var a = anchor('https://inner.example', '_blank');"
       " return { tagName: 'SPAN', parentElement: { tagName: 'B', parentElement: a } }; })()",
       "cancelled plugin:shell|open https://inner.example"},
      {"({ tagName: 'DIV', parentElement: { tagName: 'BODY', parentElement: null } })", "default"},
  };
  for (const auto& [target, outcome] : cases) {
    EXPECT_EQ(js.eval(std::string("click(") + target + ")"), outcome) << target;
  }
}

// A frame stand-in (its top is another window): its title, its own print
// function and the host's title handler, each recording what reaches it;
// the handler answers as `answer` says.
const char* kFakeFrame = R"JS(
  var window = globalThis, events = [], answer = "resolve";
  window.top = {};
  var document = { title: "Inventory Report" };
  window.print = function () { events.push("print:" + (this === window)); };
  var titles = { postMessage: function (m) {
    events.push("title:" + (typeof m) + ":" + m);
    if (answer === "throw") throw new Error("gone");
    return answer === "reject" ? Promise.reject(new Error("no")) : Promise.resolve(undefined);
  } };
  window.webkit = { messageHandlers: {} };
)JS";

void add_fake_frame(Script& js) {
  js.eval(kFakeFrame);
  js.eval(std::string("window.webkit.messageHandlers['") + kPrintTitleHandlerName + "'] = titles;");
}

TEST(PrintTitleScript, AFrameTellsItsTitleAndPrintsOnceTheHostHasIt) {
  Script js;
  add_fake_frame(js);
  js.eval(print_title_script());
  // Another injection, as when a document is written into the frame.
  js.eval(print_title_script());
  EXPECT_EQ(js.eval("window.print(); events.join('|')"), "title:string:Inventory Report");
  EXPECT_EQ(js.eval("events.join('|')"), "title:string:Inventory Report|print:true");
  // Called apart from the window, as a page may keep it, and untitled.
  js.eval("events = []; document.title = ''; var keep = window.print; keep()");
  EXPECT_EQ(js.eval("events.join('|')"), "title:string:|print:true");
}

TEST(PrintTitleScript, AFramePrintsStillWhenTheHostDoesNotAnswer) {
  for (const char* answer : {"reject", "throw"}) {
    Script js;
    add_fake_frame(js);
    js.eval(print_title_script());
    js.eval(std::string("answer = '") + answer + "'; window.print()");
    EXPECT_EQ(js.eval("events.join('|')"), "title:string:Inventory Report|print:true") << answer;
  }
}

TEST(PrintTitleScript, LeavesPrintAloneInATopDocumentOrWithoutTheHandler) {
  for (const char* setup : {"window.top = window;", "delete window.webkit;"}) {
    Script js;
    add_fake_frame(js);
    js.eval(std::string(setup) + " var own = window.print;");
    js.eval(print_title_script());
    EXPECT_EQ(js.eval("window.print === own"), "true") << setup;
  }
}

// A window that keeps its listeners as the DOM does (the same listener, type
// and phase added twice is there once), with the key handler beside it.
const char* kFakeKeyWindow = R"JS(
  var window = globalThis, posted = [], listeners = [];
  window.addEventListener = function (type, fn, capture) {
    var there = listeners.some(function (l) { return l.type === type && l.fn === fn && l.capture === !!capture; });
    if (!there) listeners.push({ type: type, fn: fn, capture: !!capture });
  };
  function press(trusted) {
    listeners.forEach(function (l) { if (l.type === "keydown") l.fn({ isTrusted: trusted }); });
    return posted.length;
  }
  window.webkit = { messageHandlers: {} };
)JS";

TEST(KeyTakenScript, TellsTheHostOfEachRealKeyOnceHoweverOftenTheDocumentRunsIt) {
  Script js;
  js.eval(kFakeKeyWindow);
  js.eval(std::string("window.webkit.messageHandlers['") + kKeyTakenHandlerName +
          "'] = { postMessage: function (m) { posted.push(m); } };");
  js.eval(key_taken_script());
  EXPECT_EQ(js.eval("listeners.length + ':' + listeners[0].type + ':' + listeners[0].capture"),
            "1:keydown:true");
  EXPECT_EQ(js.eval("press(true)"), "1");
  EXPECT_EQ(js.eval("JSON.stringify(posted)"), "[\"\"]");
  // A key the page makes up is not one the web view was handed.
  EXPECT_EQ(js.eval("press(false)"), "1");
  // Run again with its listener still there (a document written into a
  // frame), and again after the writing removed the window's listeners.
  js.eval(key_taken_script());
  EXPECT_EQ(js.eval("press(true)"), "2");
  js.eval("listeners = [];");
  js.eval(key_taken_script());
  EXPECT_EQ(js.eval("press(true)"), "3");
  // The page cannot swap the listener the script keeps.
  js.eval("window.__korvinelKeyTaken = function () {};");
  js.eval("listeners = [];");
  js.eval(key_taken_script());
  EXPECT_EQ(js.eval("press(true)"), "4");
}

TEST(KeyTakenScript, DoesNothingWithoutTheHandler) {
  Script js;
  js.eval(kFakeKeyWindow);
  js.eval(key_taken_script());
  EXPECT_EQ(js.eval("listeners.length"), "0");
}

}  // namespace
}  // namespace korvinel::platform
