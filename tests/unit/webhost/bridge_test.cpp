/*
 * Checks the bridge that lets page scripts call native functions: the script that defines a bound
 * name in the page, the reply scripts, and the handling of one call message. makeBound wraps a
 * callable, the wrapped function goes into a table by name, and mesajIsle parses a message, finds
 * the function, converts the arguments and turns the result into a reply script, a posted message
 * or a log line. Most tests send raw JSON text through a small fixture and compare the reply with
 * the exact script expected. The rest cover the limits and the order of things: deep nesting, very
 * long results, random bytes, the lock around the table, and functions that answer after the call
 * has returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "webhost/bind.hpp"
#include "webhost/bridge.hpp"

namespace vn {
namespace {

// The part after the name, the same for each binding. window._rpc is shared by the bindings, so
// call numbers run on across them, starting at 1. The promise's function runs at once, so RPC[seq]
// is in place before the message is sent and even an immediate answer finds it.
const std::string kBody =
    "\n\t\tvar RPC = window._rpc = (window._rpc || {nextSeq: 1});\n\t\twindow[name] = function() {\n\t\t"
    "  var seq = RPC.nextSeq++;\n\t\t  var promise = new Promise(function(resolve, reject) {\n\t\t\tRPC[seq]"
    " = {\n\t\t\t  resolve: resolve,\n\t\t\t  reject: reject,\n\t\t\t};\n\t\t  });\n\t\t  window.external.invoke"
    "(JSON.stringify({\n\t\t\tid: seq,\n\t\t\tmethod: name,\n\t\t\tparams: Array.prototype.slice.call(arguments)"
    ",\n\t\t  }));\n\t\t  return promise;\n\t\t}\n\t})()";

TEST(BindingScript, IsThePrefixTheQuotedNameAndTheFixedBody) {
  // Pins the length of the literal above, so a lost tab or space shows up here and not only as a
  // mismatch of long texts.
  ASSERT_EQ(kBody.size(), 410u);
  EXPECT_EQ(bindingScript("vnBaslik"), "(function() { var name = \"vnBaslik\";" + kBody);
  // A name is data, never script: quotes and line breaks stay inside the literal.
  EXPECT_EQ(bindingScript("a\"b\n"), "(function() { var name = \"a\\\"b\\n\";" + kBody);
}

TEST(JsString, WritesAJsonStringLiteral) {
  EXPECT_EQ(jsString(""), "\"\"");
  EXPECT_EQ(jsString("çalış"), "\"çalış\"");
  EXPECT_EQ(jsString("a\\b\"c\x01"), "\"a\\\\b\\\"c\\u0001\"");
  // A byte that is not valid UTF-8 does not fail the call: 0xFF is replaced by U+FFFD, whose bytes
  // are EF BF BD.
  EXPECT_EQ(jsString("x\xffy"), "\"x\xEF\xBF\xBDy\"");
}

TEST(ReplyScripts, CarryTheCallNumberWithItsSign) {
  // The script settles the promise and then clears its entry, so answered calls do not pile up in
  // the page.
  EXPECT_EQ(resolveScript(7, "[1,2]"), "window._rpc[7].resolve([1,2]); window._rpc[7] = undefined");
  EXPECT_EQ(rejectScript(-3, "no \"way\""),
            "window._rpc[-3].reject(\"no \\\"way\\\"\"); window._rpc[-3] = undefined");
}

// The smallest host there can be: the table of bound functions and the lock that guards it. Tests
// that change the table or capture local state make their own; the others share sample().
struct Fixture {
  std::mutex lock;
  BindingTable table;
  template <class F>
  void bind(const std::string& name, F f) {
    // makeBound gives the wrapped function and an error. ASSERT leaves bind when the error is set,
    // so a refused function is not put into the table.
    auto [b, err] = makeBound(std::move(f));
    ASSERT_FALSE(err) << err.mesaj;
    table[name] = b;
  }
  // Passes neither a way to answer later nor leave to post messages, so a reply here is a script
  // or a log line.
  MesajSonucu handle(std::string_view text) { return mesajIsle(lock, table, text); }
};

// Built on first use and kept until the process ends. Tests can share it because none of its
// functions keeps state between calls.
Fixture& sample() {
  static Fixture* f = [] {
    auto* f = new Fixture;
    f->bind("none", [] {});
    f->bind("text", [](std::string s) { return s; });
    // The first argument is required and the rest go into the list: "x","y","z" gives a = "x" and
    // more = ["y","z"].
    f->bind("rest", [](std::string a, Variadic<std::string> more) {
      return json{{"a", a}, {"more", std::vector<std::string>(more.begin(), more.end())}};
    });
    f->bind("sum", [](Variadic<int> xs) {
      long long t = 0;
      for (int x : xs) t += x;
      return t;
    });
    f->bind("fails", [] { return hata("kayıt yok"); });
    // An error with an empty message is still an error and rejects with "". Success is the default
    // Hata{} that "succeeds" returns, so the message text cannot be used to tell them apart.
    f->bind("emptyMessageFails", [] { return hata(""); });
    f->bind("succeeds", [] { return Hata{}; });
    f->bind("pairOk", [] { return std::pair<std::string, Hata>{"değer", Hata{}}; });
    // When the error is set the value beside it is lost: the page sees only the rejection.
    f->bind("pairFails", [] { return std::pair<std::string, Hata>{"dropped", hata("olmadı")}; });
    f->bind("tupleOk", [] { return std::tuple<bool, Hata>{true, Hata{}}; });
    // Binding accepts any two results; that the second one is not an error is found only when the
    // function is called.
    f->bind("pairNotError", [] { return std::pair<int, int>{1, 2}; });
    f->bind("int8", [](std::int8_t v) { return static_cast<int>(v); });
    f->bind("u32", [](std::uint32_t v) { return v; });
    f->bind("flag", [](bool b) { return !b; });
    f->bind("list", [](std::vector<std::string> v) { return v; });
    f->bind("object", [](std::map<std::string, std::string> m) { return m; });
    f->bind("sorted", [] { return std::map<std::string, int>{{"b", 1}, {"a", 2}, {"ç", 3}}; });
    // This function and "nan" succeed in C++ but their results cannot be written as JSON, so the
    // failure has to come back to the page as a rejection.
    f->bind("badUtf8", [] { return std::string("\xff"); });
    f->bind("nan", [] { return std::nan(""); });
    f->bind("any", [](json j) { return j; });
    f->bind("real", [](float x) { return x; });
    return f;
  }();
  return *f;
}

// One message with the one reply it must get. Either script or logStart is filled, and an empty
// script means the message is not answered at all.
struct Case {
  const char* name;
  std::string message;
  std::string script;  // empty: a log line is expected instead
  // Only the start of the log line, because the JSON library's messages go on with details after
  // the part given here.
  std::string logStart = {};
};

std::vector<Case> cases() {
  // Limits are tried from both sides: int8 takes -128 and refuses 128, and the call number takes
  // 9223372036854775807 while one more is logged. A missing or null id counts as 0 and a missing
  // method resolves with null, like an unbound name. A bad argument rejects the call, whereas a
  // message whose own members have the wrong type is only logged.
  return {
      {"no parameters, no result", R"({"id":1,"method":"none","params":[]})", resolveScript(1, "null")},
      {"extra arguments", R"({"id":2,"method":"none","params":[1]})",
       rejectScript(2, "function arguments mismatch")},
      {"text echoed", R"({"id":3,"method":"text","params":["a\"b"]})", resolveScript(3, R"("a\"b")")},
      {"text missing", R"({"id":4,"method":"text","params":[]})",
       rejectScript(4, "function arguments mismatch")},
      {"undefined arrives as null, the empty text", R"({"id":5,"method":"text","params":[null]})",
       resolveScript(5, R"("")")},
      {"text given a number", R"({"id":6,"method":"text","params":[5]})",
       rejectScript(6, "json: cannot decode number into text")},
      {"variadic empty tail", R"({"id":7,"method":"rest","params":["x"]})",
       resolveScript(7, R"({"a":"x","more":[]})")},
      {"variadic tail", R"({"id":8,"method":"rest","params":["x","y","z"]})",
       resolveScript(8, R"({"a":"x","more":["y","z"]})")},
      {"variadic too few", R"({"id":9,"method":"rest","params":[]})",
       rejectScript(9, "function arguments mismatch")},
      {"variadic only", R"({"id":10,"method":"sum","params":[]})", resolveScript(10, "0")},
      {"variadic element fails", R"({"id":11,"method":"sum","params":[1,"2"]})",
       rejectScript(11, "json: cannot decode string into an integer")},
      {"error with message", R"({"id":12,"method":"fails"})", rejectScript(12, "kayıt yok")},
      {"error with empty message still rejects", R"({"id":13,"method":"emptyMessageFails"})",
       rejectScript(13, "")},
      {"empty error", R"({"id":14,"method":"succeeds"})", resolveScript(14, "null")},
      {"value and empty error", R"({"id":15,"method":"pairOk"})", resolveScript(15, "\"değer\"")},
      {"value and error", R"({"id":16,"method":"pairFails"})", rejectScript(16, "olmadı")},
      {"tuple value and empty error", R"({"id":17,"method":"tupleOk"})", resolveScript(17, "true")},
      {"second result not an error", R"({"id":18,"method":"pairNotError"})",
       rejectScript(18, "second return value must be an error")},
      {"unbound method resolves null", R"({"id":19,"method":"nope","params":[1,2]})",
       resolveScript(19, "null")},
      {"negative call number", R"({"id":-20,"method":"none"})", resolveScript(-20, "null")},
      {"missing members take empty values", R"({})", resolveScript(0, "null")},
      {"int8 in range", R"({"id":21,"method":"int8","params":[-128]})", resolveScript(21, "-128")},
      {"int8 out of range", R"({"id":22,"method":"int8","params":[128]})",
       rejectScript(22, "json: number 128 out of range for its integer parameter")},
      {"unsigned given negative", R"({"id":23,"method":"u32","params":[-1]})",
       rejectScript(23, "json: number -1 out of range for its integer parameter")},
      {"integer given a fraction", R"({"id":24,"method":"int8","params":[1.5]})",
       rejectScript(24, "json: cannot decode number 1.5 into an integer")},
      {"huge integer", R"({"id":25,"method":"u32","params":[123456789012345678901234567890]})",
       rejectScript(25, "json: cannot decode number 1.2345678901234568e+29 into an integer")},
      {"float out of range", R"({"id":26,"method":"real","params":[1e300]})",
       rejectScript(26, "json: number 1e+300 out of range for its number parameter")},
      {"bool", R"({"id":27,"method":"flag","params":[false]})", resolveScript(27, "true")},
      {"bool given text", R"({"id":28,"method":"flag","params":["true"]})",
       rejectScript(28, "json: cannot decode string into true/false")},
      {"list with null element", R"({"id":29,"method":"list","params":[["a",null]]})",
       resolveScript(29, R"(["a",""])")},
      {"list given object", R"({"id":30,"method":"list","params":[{}]})",
       rejectScript(30, "json: cannot decode object into a list")},
      {"object of texts", R"({"id":31,"method":"object","params":[{"k":"v"}]})",
       resolveScript(31, R"({"k":"v"})")},
      {"object with non-text value", R"({"id":32,"method":"object","params":[{"k":1}]})",
       rejectScript(32, "json: cannot decode number into text")},
      {"map result sorted by key", R"({"id":33,"method":"sorted"})",
       resolveScript(33, R"({"a":2,"b":1,"ç":3})")},
      {"result that is not UTF-8", R"({"id":34,"method":"badUtf8"})",
       rejectScript(34, "[json.exception.type_error.316] invalid UTF-8 byte at index 0: 0xFF")},
      {"NaN result", R"({"id":35,"method":"nan"})",
       rejectScript(35, "json: unsupported value: NaN or infinity")},
      {"any JSON passes through", R"({"id":36,"method":"any","params":[{"x":[1,{"y":null}]}]})",
       resolveScript(36, R"({"x":[1,{"y":null}]})")},
      {"null members", R"({"id":null,"method":null,"params":null})", resolveScript(0, "null")},
      {"largest call number", R"({"id":9223372036854775807,"method":"none"})",
       resolveScript(INT64_MAX, "null")},
      // Messages that are not calls: logged, no reply.
      {"not JSON", "hello", "", "invalid RPC message: [json.exception.parse_error.101]"},
      {"empty text (non-string web message)", "", "", "invalid RPC message: [json.exception.parse_error.101]"},
      {"not an object", "[1]", "", "invalid RPC message: json: cannot decode array into rpcMessage"},
      {"id a fraction", R"({"id":1.5})", "", "invalid RPC message: json: cannot decode number 1.5 into rpcMessage.id"},
      {"id text", R"({"id":"1"})", "", "invalid RPC message: json: cannot decode string into rpcMessage.id"},
      {"id above int64", R"({"id":9223372036854775808})", "",
       "invalid RPC message: json: number 9223372036854775808 out of range for rpcMessage.id"},
      {"method a number", R"({"method":1})", "", "invalid RPC message: json: cannot decode number into rpcMessage.method"},
      {"params an object", R"({"params":{}})", "", "invalid RPC message: json: cannot decode object into rpcMessage.params"},
      {"invalid UTF-8 inside a string", "{\"method\":\"\xc3\x28\"}", "", "invalid RPC message: [json.exception.parse_error.101]"},
      {"trailing garbage", R"({"id":1} x)", "", "invalid RPC message: [json.exception.parse_error.101]"},
  };
}

TEST(Msgcb, AnswersEachCaseAsDefined) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    MesajSonucu r = sample().handle(c.message);
    if (!c.script.empty()) {
      // The streamed part is evaluated only when the check fails, which is just when logSatiri
      // holds a value.
      EXPECT_FALSE(r.logSatiri) << *r.logSatiri;
      ASSERT_TRUE(r.betik);
      EXPECT_EQ(*r.betik, c.script);
    } else {
      EXPECT_FALSE(r.betik);
      ASSERT_TRUE(r.logSatiri);
      // rfind with position 0 can match only at the start, so this is a prefix check.
      EXPECT_EQ(r.logSatiri->rfind(c.logStart, 0), 0u) << *r.logSatiri;
    }
  }
}

TEST(Msgcb, DeepNestingIsLoggedNotRecursed) {
  // Far deeper than a recursive parser's stack could be expected to bear. The third message is
  // never closed, yet it gets the nesting answer and not a parse error, so the depth is checked
  // before the text is parsed.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  for (const std::string& msg :
       {deep, R"({"id":1,"method":"any","params":[)" + deep + "]}", std::string(100000, '{')}) {
    MesajSonucu r = sample().handle(msg);
    EXPECT_FALSE(r.betik);
    ASSERT_TRUE(r.logSatiri);
    EXPECT_EQ(*r.logSatiri, "invalid RPC message: json: nesting deeper than 512 levels");
  }
  // Brackets inside strings do not count.
  std::string quoted = R"({"id":2,"method":"text","params":[")" + std::string(5000, '[') + R"("]})";
  // 5000 brackets would be far over the limit if the count did not skip strings.
  EXPECT_EQ(*sample().handle(quoted).betik, resolveScript(2, "\"" + std::string(5000, '[') + "\""));
  // Nesting at the limit still works.
  std::string ok = std::string(510, '[') + std::string(510, ']');
  // 510 nested lists inside the params list and the message object make exactly 512 levels, the
  // deepest that is accepted.
  EXPECT_EQ(*sample().handle(R"({"id":3,"method":"any","params":[)" + ok + "]}").betik,
            resolveScript(3, ok));
}

TEST(Msgcb, FiftyMegabyteTextRoundTrips) {
  const std::string big(50 * 1024 * 1024, 'x');
  MesajSonucu r = sample().handle(R"({"id":1,"method":"text","params":[")" + big + R"("]})");
  ASSERT_TRUE(r.betik);
  // resolveScript(1, "") is the script around an empty value; the text adds its own length and two
  // quotes. Comparing sizes keeps a failure from printing 50 MB.
  EXPECT_EQ(r.betik->size(), resolveScript(1, "").size() + big.size() + 2);
}

// Where the engine can post messages, a long result goes as a message the page parses;
// everything else, and every result where it cannot, stays a script.
TEST(Msgcb, LongResultsGoAsAMessageWhereTheEngineCanPostOne) {
  const std::string atSize(kIletiyleYanit - 2, 'x');  // quoted: exactly kIletiyleYanit bytes
  // One byte less: with its quotes the result is kIletiyleYanit - 1 bytes long and stays a script.
  const std::string below(kIletiyleYanit - 3, 'x');
  auto handle = [](std::string_view text, bool iletiOlur) {
    // The null argument means that no function here may answer later; iletiOlur says whether the
    // engine can post messages.
    return mesajIsle(sample().lock, sample().table, text, nullptr, iletiOlur);
  };
  const std::string quoted = "\"" + atSize + "\"";
  std::string ones;
  // Each ",1" is two bytes, so the message is about as long as the limit while its sum is a short
  // number. The choice must follow the length of the result, not that of the call.
  for (std::size_t i = 0; i < kIletiyleYanit / 2; ++i) ones += ",1";
  struct Row {
    const char* name;
    std::string message;
    bool iletiOlur;
    std::optional<std::string> betik, ileti;
  };
  // A posted reply is "vn-yanit", the call number and the JSON, separated by spaces. Each row
  // fills one of betik and ileti and leaves the other empty, so a reply sent both ways fails too.
  const std::vector<Row> rows = {
      {"long result, engine posts", R"({"id":41,"method":"text","params":[")" + atSize + R"("]})", true, std::nullopt,
       "vn-yanit 41 " + quoted},
      {"one byte shorter", R"({"id":42,"method":"text","params":[")" + below + R"("]})", true,
       resolveScript(42, "\"" + below + "\""), std::nullopt},
      {"long result, engine cannot post", R"({"id":-43,"method":"text","params":[")" + atSize + R"("]})", false,
       resolveScript(-43, quoted), std::nullopt},
      {"long arguments, short result", R"({"id":44,"method":"sum","params":[1)" + ones + "]}", true,
       resolveScript(44, std::to_string(kIletiyleYanit / 2 + 1)), std::nullopt},
      {"rejection", R"({"id":45,"method":"fails"})", true, rejectScript(45, "kayıt yok"), std::nullopt},
  };
  for (const Row& row : rows) {
    MesajSonucu r = handle(row.message, row.iletiOlur);
    EXPECT_FALSE(r.logSatiri) << row.name;
    EXPECT_EQ(r.betik, row.betik) << row.name;
    EXPECT_EQ(r.ileti, row.ileti) << row.name;
  }
}

// An object whose long text member is kept raw: the whole JSON is the library's, and a
// web message carries the member unescaped after an ASCII head.
TEST(Msgcb, ALongMemberKeptRawIsWrittenWholeOrCarriedRaw) {
  const std::string belge = "[{\"ad\":\"Süzme \\\"yoğurt\\\"\"}]\n";
  // Members are written in key order, so the three names put the raw member at each place: "a"
  // before "b", "metin" between "b" and "surum", and "zz" after "yerel".
  for (const char* ad : {"a", "metin", "zz"}) {
    Yanit y{true, R"({"b":"ç","surum":"x1","yerel":false})"};
    y.uyeAdi = ad;
    y.uyeMetni = belge;
    // The expected text takes the slow way: parse the short object, add the long text as an
    // ordinary member and let the library write it all.
    json tam = json::parse(y.metin);
    tam[ad] = belge;
    EXPECT_EQ(tamJson(y), tam.dump()) << ad;
  }
  Fixture f;
  // Longer than the limit even before escaping, with a quote and a letter outside ASCII to show
  // that the posted text is carried as it is.
  std::string uzun = "[" + std::string(kIletiyleYanit, ' ') + "\"ğ\"]";
  // Captures uzun by reference, so the change made to it further down is what the third call
  // returns.
  f.bind("belge", [&uzun] {
    Yanit y{true, R"({"surum":"s-1"})"};
    y.uyeAdi = "metin";
    y.uyeMetni = uzun;
    return y;
  });
  MesajSonucu r = mesajIsle(f.lock, f.table, R"({"id":9,"method":"belge","params":[]})", nullptr, true);
  // The head holds the object without its long member as "d" and that member's name as "k". This
  // one is 33 bytes long, so the message starts "vn-yanit 9 u33 ", and the raw text follows right
  // after those 33 bytes.
  const std::string bas = R"({"d":{"surum":"s-1"},"k":"metin"})";
  ASSERT_TRUE(r.ileti);
  EXPECT_EQ(*r.ileti, "vn-yanit 9 u" + std::to_string(bas.size()) + " " + bas + uzun);
  r = mesajIsle(f.lock, f.table, R"({"id":10,"method":"belge","params":[]})", nullptr, false);
  ASSERT_TRUE(r.betik);
  // Without posting, the member goes back into the object and is escaped like the rest.
  EXPECT_EQ(*r.betik, resolveScript(10, json{{"metin", uzun}, {"surum", "s-1"}}.dump()));
  // A NUL in the raw text: the message could not carry it, the script carries it escaped.
  uzun[1] = '\0';
  // The NUL took the place of a space, so the text is as long as before and the length cannot be
  // what turns the reply back into a script.
  r = mesajIsle(f.lock, f.table, R"({"id":11,"method":"belge","params":[]})", nullptr, true);
  ASSERT_TRUE(r.betik);
  EXPECT_FALSE(r.ileti);
  EXPECT_EQ(*r.betik, resolveScript(11, json{{"metin", uzun}, {"surum", "s-1"}}.dump()));
}

TEST(Msgcb, RandomBytesNeverCrash) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 rng(12345);
  const std::string alphabet = "{}[]\",:0123456789-.eEtrufalsn \\u\xff\xc3 idmethodparams";
  for (int i = 0; i < 20000; ++i) {
    std::string s(rng() % 64, ' ');
    // About a third of the bytes are fully random; the others come from characters and letters of
    // real messages, so that some inputs get further than the first byte of the parser.
    for (char& c : s) c = (rng() % 3 == 0) ? static_cast<char>(rng()) : alphabet[rng() % alphabet.size()];
    MesajSonucu r = sample().handle(s);
    // Exactly one of the two must be set: a message is either answered or logged, never both and
    // never dropped in silence.
    EXPECT_TRUE(r.betik.has_value() != r.logSatiri.has_value());
  }
}

TEST(Bind, RefusesNonCallablesAndMoreThanTwoResults) {
  // The refusal is a value returned at run time, not a compile error, so a caller has to look at
  // the error before using the function.
  EXPECT_EQ(makeBound(42).second.mesaj, "only functions can be bound");
  EXPECT_EQ(makeBound(std::string("f")).second.mesaj, "only functions can be bound");
  auto three = [] { return std::tuple<int, int, Hata>{}; };
  EXPECT_EQ(makeBound(three).second.mesaj, "function may only return a value or a value+error");
  // A refused callable leaves the function pointer null.
  EXPECT_EQ(makeBound(three).first, nullptr);
}

TEST(Bind, FunctionPointersAndMutableLambdasWork) {
  Fixture f;
  // The unary plus turns the lambda into a plain function pointer, the kind of callable meant to
  // be tested here.
  f.bind("upper", +[](std::string s) { return s + "!"; });
  int calls = 0;
  // Returns 1 and then 2, so both calls reach the same counter through the one stored lambda.
  f.bind("count", [&calls]() mutable { return ++calls; });
  EXPECT_EQ(*f.handle(R"({"id":1,"method":"upper","params":["a"]})").betik, resolveScript(1, "\"a!\""));
  EXPECT_EQ(*f.handle(R"({"id":2,"method":"count"})").betik, resolveScript(2, "1"));
  EXPECT_EQ(*f.handle(R"({"id":3,"method":"count"})").betik, resolveScript(3, "2"));
}

TEST(Callbinding, ReleasesTheLockBeforeCalling) {
  Fixture f;
  // A bound function that takes the host lock itself (as Bind and Dispatch do) must not deadlock.
  f.bind("relock", [&f] {
    // std::mutex cannot be taken twice by one thread. If mesajIsle still held the lock during the
    // call, this line would hang the test.
    std::lock_guard<std::mutex> g(f.lock);
    return true;
  });
  EXPECT_EQ(*f.handle(R"({"id":1,"method":"relock"})").betik, resolveScript(1, "true"));
}

// A function that answers later: no script while the call is open, then exactly one
// resolve or reject script whenever (and however often) it answers.
TEST(AnswerLater, OneScriptPerCallWhenItAnswersAndNoneBefore) {
  Fixture f;
  // The arguments are copied because the span only views them and need not stay valid once the
  // call has returned. The answer function is moved in and may be used at any time later.
  std::vector<std::pair<std::vector<json>, Yanitla>> open;
  auto later = std::make_shared<Bound>();
  // The single parameter is the variadic one, so a call without arguments, like number 2, is
  // accepted as well.
  later->params = 1;
  later->variadic = true;
  later->callLater = [&open](std::span<const json> args, Yanitla answer) {
    open.emplace_back(std::vector<json>(args.begin(), args.end()), std::move(answer));
  };
  f.table["later"] = later;
  std::vector<std::string> scripts;
  auto handle = [&](std::string_view text) {
    // The fourth argument receives the scripts of late answers; what can be answered at once still
    // comes back as the return value.
    return mesajIsle(f.lock, f.table, text, [&](std::string s) { scripts.push_back(std::move(s)); });
  };
  for (const char* m : {R"({"id":1,"method":"later","params":[{"a":1}]})", R"({"id":2,"method":"later"})",
                        R"({"id":3,"method":"later","params":[1,2]})"}) {
    MesajSonucu r = handle(m);
    EXPECT_FALSE(r.betik) << m;
    EXPECT_FALSE(r.logSatiri) << m;
  }
  // The indexes used below depend on this: open[0] is call 1, open[1] is call 2 and open[2] is
  // call 3.
  ASSERT_EQ(open.size(), 3u);
  EXPECT_EQ(open[0].first, (std::vector<json>{json{{"a", 1}}}));
  EXPECT_TRUE(open[1].first.empty());
  EXPECT_TRUE(scripts.empty());
  // Answered out of order; a second answer to the same call is dropped.
  open[2].second(Yanit{false, "olmadı"});
  open[0].second(Yanit{true, "\"tamam\""});
  // The page has already cleared its entry for call 1, so a second script would act on undefined;
  // it must not be made at all.
  open[0].second(Yanit{true, "\"ikinci\""});
  // A good answer with no text becomes null, since resolve needs a value in the script.
  open[1].second(Yanit{true, ""});
  EXPECT_EQ(scripts, (std::vector<std::string>{rejectScript(3, "olmadı"), resolveScript(1, "\"tamam\""),
                                               resolveScript(2, "null")}));
  // Without a way to answer later the call is not left open: it gives null at once.
  EXPECT_EQ(*f.handle(R"({"id":4,"method":"later","params":[1]})").betik, resolveScript(4, "null"));
  // Still three: the function was not even called when there was no way to pass its answer on.
  EXPECT_EQ(open.size(), 3u);
  // Ordinary functions still answer at once through the same path.
  f.bind("now", [] { return 7; });
  EXPECT_EQ(*handle(R"({"id":5,"method":"now"})").betik, resolveScript(5, "7"));
}

}  // namespace
}  // namespace vn
