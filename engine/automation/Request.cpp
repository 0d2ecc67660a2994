/*
 * Turns one line of text into a typed Request or an error text. ParseRequest first checks the raw
 * text for size, blankness and nesting, then parses it while watching for repeated keys, finds the
 * command in kCommands and hands the object to the code for that command. That code reads through
 * one Fields object, which keeps the first failure; the Request is returned only if no failure was
 * recorded, so a half-filled one does not get out. Whether the named objects or members exist is
 * not checked here.
 */
#include "engine/automation/Request.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <unordered_set>
#include <vector>

namespace wh {

namespace {

// A short, printable echo of a value for error messages (a hostile value may be huge).
std::string Snip(const Json& v) {
  // The replace handler keeps dump from throwing on invalid UTF-8 while an error is being
  // reported. The value is written out whole and then cut, which the size cap on the line keeps
  // bounded.
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr std::size_t kMax = 60;
  if (s.size() > kMax) s = s.substr(0, kMax) + "...";
  return s;
}

std::string Quoted(std::string_view s) {
  constexpr std::size_t kMax = 40;
  std::string out = "'";
  out += s.size() > kMax ? std::string(s.substr(0, kMax)) + "..." : std::string(s);
  return out + "'";
}

// Reads the fields of one command; the first problem found is kept in `error`.
class Fields {
 public:
  // Both arguments are held by reference and must outlive the reader. The JSON value must be an
  // object, as Only walks its keys; ParseRequest checks that first.
  Fields(const Json& j, const std::string& cmd) : j_(j), cmd_(cmd) {}

  bool ok() const { return error.empty(); }
  bool has(const char* key) const { return j_.contains(key); }

  // Refuses any field that the command does not know (a misspelt "paht" would otherwise be
  // silently ignored and the request would act on some other object).
  bool Only(std::initializer_list<const char*> known) {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      // ParseRequest has already read "cmd", so the lists passed in need not name it.
      if (it.key() == "cmd") continue;
      bool found = false;
      for (const char* k : known) found = found || it.key() == k;
      if (!found) {
        std::string list;
        for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
        return Fail("unknown field " + Quoted(it.key()) +
                    (list.empty() ? " (it takes no fields)" : " (it takes: " + list + ")"));
      }
    }
    return true;
  }

  // True means the caller may go on. An absent optional field leaves out as it was and gives ok();
  // an absent required one was recorded by Find, so the same ok() gives false.
  bool Text(const char* key, std::string& out, bool required, bool allowEmpty = false) {
    const Json* v = Find(key, required);
    if (!v) return ok();
    if (!v->is_string()) return Fail(Name(key) + " must be a text, got " + Snip(*v));
    out = v->get<std::string>();
    if (!allowEmpty && out.empty()) return Fail(Name(key) + " must not be empty");
    return true;
  }

  // The bounds must fit into I, because the final cast checks nothing, and hi must not be
  // negative, because it is also compared as unsigned. ParseLoad keeps to this by passing the
  // largest int as hi for an int.
  template <class I>
  bool Whole(const char* key, std::int64_t lo, std::int64_t hi, I& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return ok();
    const std::string want =
        Name(key) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    // The parser stores non-negative whole numbers as unsigned. Read as signed,
    // 18446744073709551615 would turn into -1, so it is compared unsigned. The lo > 0 test keeps a
    // negative lo from being cast to a huge number that would refuse everything.
    if (v->is_number_unsigned()) {
      const std::uint64_t u = v->get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(hi) || (lo > 0 && u < static_cast<std::uint64_t>(lo)))
        return Fail(want + ", got " + Snip(*v));
      out = static_cast<I>(v->get<std::uint64_t>());
      return true;
    }
    // A number written as 3.0 is stored as a float and refused here, even though its value is
    // whole.
    if (!v->is_number_integer()) return Fail(want + ", got " + Snip(*v));
    const std::int64_t n = v->get<std::int64_t>();
    if (n < lo || n > hi) return Fail(want + ", got " + Snip(*v));
    out = static_cast<I>(n);
    return true;
  }

  // Kept apart from Whole because ids may use the full unsigned 64-bit range, beyond an int64
  // upper bound. An absent id leaves out untouched.
  bool Id(const char* key, std::optional<std::uint64_t>& out) {
    const Json* v = Find(key, false);
    if (!v) return ok();
    if (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<std::int64_t>() >= 0))
      return Fail(Name(key) + " must be an object id (a whole number from 0), got " + Snip(*v));
    out = v->get<std::uint64_t>();
    return true;
  }

  bool Real(const char* key, double lo, double hi, double& out, bool required) {
    const Json* v = Find(key, required);
    if (!v) return ok();
    // Whole numbers pass too, so "seconds": 2 is as good as 2.0. Both bounds are inclusive.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi)
      return Fail(Name(key) + " must be a number from " + Short(lo) + " to " + Short(hi) + ", got " + Snip(*v));
    out = v->get<double>();
    return true;
  }

  // The object a command acts on: "path" or "id", not both.
  bool Selector(ObjectSelector& sel) {
    // Giving neither is fine here and leaves the selector empty: member commands then act on the
    // single carrier, and click adds its own check.
    if (has("path") && has("id")) return Fail("give \"path\" or \"id\", not both");
    std::string p;
    if (has("path")) {
      if (!Text("path", p, true)) return false;
      sel.path = p;
    }
    return Id("id", sel.id);
  }

  // Returns false so that a check can end in "return Fail(...)". Later failures are dropped, so
  // the answer names the first problem, prefixed with the command.
  bool Fail(std::string what) {
    if (error.empty()) error = cmd_ + ": " + std::move(what);
    return false;
  }

  std::string error;

 private:
  // The pointer leads into the parsed object and lives only as long as that does. Null means
  // absent, and for a required field the error is already recorded.
  const Json* Find(const char* key, bool required) {
    auto it = j_.find(key);
    if (it == j_.end()) {
      if (required) Fail("missing field " + Name(key));
      return nullptr;
    }
    return &*it;
  }
  static std::string Name(const char* key) { return std::string("\"") + key + "\""; }
  // Written through JSON for short limits in messages: 0 comes out as "0.0", where std::to_string
  // would give "0.000000".
  static std::string Short(double d) {
    Json j = d;
    return j.dump();
  }

  const Json& j_;
  const std::string& cmd_;
};

struct CommandName {
  const char* name;
  Command command;
};
// A new command needs an entry here and a case in ParseRequest's switch; without the case its
// fields would go through unread and unchecked. The unknown-command message lists the names in
// this order.
constexpr std::array kCommands{
    CommandName{"step", Command::Step},     CommandName{"scene", Command::Scene},
    CommandName{"load", Command::Load},     CommandName{"find", Command::Find},
    CommandName{"list", Command::List},     CommandName{"get", Command::Get},
    CommandName{"set", Command::Set},       CommandName{"call", Command::Call},
    CommandName{"start", Command::Start},   CommandName{"invoke", Command::Invoke},
    CommandName{"tap", Command::Tap},       CommandName{"probe", Command::Probe},
    CommandName{"move", Command::Move},     CommandName{"click", Command::Click},
    CommandName{"prefs", Command::Prefs},   CommandName{"log", Command::Log},
    CommandName{"sounds", Command::Sounds}, CommandName{"screenshot", Command::Screenshot},
    CommandName{"clock", Command::Clock},   CommandName{"lifecycle", Command::Lifecycle},
    CommandName{"quit", Command::Quit},     CommandName{"framestats", Command::FrameStats},
};

void ParseLifecycle(Fields& f, Request& r) {
  std::string event;
  if (!f.Only({"event"}) || !f.Text("event", event, true)) return;
  constexpr std::pair<const char*, LifecycleEvent> kEvents[] = {{"focus_lost", LifecycleEvent::FocusLost},
                                                                {"focus_gained", LifecycleEvent::FocusGained},
                                                                {"minimised", LifecycleEvent::Minimised},
                                                                {"restored", LifecycleEvent::Restored}};
  for (const auto& [name, e] : kEvents)
    if (event == name) {
      r.lifecycle = e;
      return;
    }
  // Reached only when no name matched, since a match returns from the loop.
  f.Fail("\"event\" must be focus_lost, focus_gained, minimised or restored, got " + Quoted(event));
}

void ParseStep(Fields& f, Request& r) {
  if (!f.Only({"frames", "seconds"})) return;
  // Equal flags mean both or neither were given, and one test refuses the two cases.
  if (f.has("frames") == f.has("seconds")) {
    f.Fail("give \"frames\" or \"seconds\" (exactly one)");
    return;
  }
  if (f.has("frames")) {
    std::int64_t n = 0;
    // Read into a local first, so the request's field is assigned only after the range check has
    // passed.
    if (f.Whole("frames", 0, kMaxStepFrames, n, true)) r.frames = n;
  } else {
    double s = 0;
    if (f.Real("seconds", 0.0, kMaxStepSeconds, s, true)) r.seconds = s;
  }
}

void ParseLoad(Fields& f, Request& r, const Json& j) {
  if (!f.Only({"scene"})) return;
  // The JSON type decides the meaning: 3 is an index, "3" is a name. A value of -1 still counts as
  // an integer and gets the range error from Whole.
  auto it = j.find("scene");
  if (it == j.end()) {
    f.Fail("missing field \"scene\" (a scene index or name)");
  } else if (it->is_string()) {
    std::string name;
    if (f.Text("scene", name, true)) r.sceneName = name;
  } else if (it->is_number_integer()) {
    int index = 0;
    if (f.Whole("scene", 0, std::numeric_limits<int>::max(), index, true)) r.sceneIndex = index;
  } else {
    f.Fail("\"scene\" must be a scene index (whole number) or a scene name, got " + Snip(*it));
  }
}

void ParseList(Fields& f, Request& r) {
  if (!f.Only({"tag", "component", "name"})) return;
  // The flags add up as 0 or 1 apiece, so a sum of 1 means exactly one was given.
  const int given = f.has("tag") + f.has("component") + f.has("name");
  if (given != 1) {
    f.Fail("give exactly one of \"tag\", \"component\" or \"name\"");
    return;
  }
  if (f.has("tag")) {
    r.listBy = ListBy::Tag;
    f.Text("tag", r.listValue, true);
  } else if (f.has("component")) {
    r.listBy = ListBy::Component;
    f.Text("component", r.listValue, true);
  } else {
    r.listBy = ListBy::Name;
    // An empty name is passed on, while an empty tag or component is refused. The results of these
    // reads can be ignored, as a failure stays recorded in f.
    f.Text("name", r.listValue, true, /*allowEmpty=*/true);
  }
}

// Serves get, set, call, start and invoke: the command picks the allowed fields, then the
// component, the member name and the extras are read, and the target comes last.
void ParseMember(Fields& f, Request& r, const Json& j) {
  switch (r.command) {
    case Command::Get:
      if (!f.Only({"component", "field", "path", "id"})) return;
      break;
    case Command::Set:
      if (!f.Only({"component", "field", "value", "path", "id"})) return;
      break;
    case Command::Start:
      if (!f.Only({"component", "step", "args", "path", "id"})) return;
      break;
    case Command::Invoke:
      if (!f.Only({"component", "name", "delay", "path", "id"})) return;
      break;
    // Stands for call, the only other command that ParseRequest sends here.
    default:
      if (!f.Only({"component", "method", "args", "path", "id"})) return;
      break;
  }
  if (!f.Text("component", r.component, true)) return;
  if (r.command == Command::Invoke) {
    if (!f.Text("name", r.invokable, true)) return;
    // An absent delay leaves r.delay at its initial value; a given one shares its upper limit with
    // the seconds of a step.
    if (!f.Real("delay", 0.0, kMaxStepSeconds, r.delay, false)) return;
  } else if (r.command == Command::Call || r.command == Command::Start) {
    if (r.command == Command::Call ? !f.Text("method", r.method, true) : !f.Text("step", r.step, true))
      return;
    // Only the array form is checked here. The number of arguments is compared with the member's
    // arity in MemberAccess, where the member is known.
    if (auto it = j.find("args"); it != j.end()) {
      if (!it->is_array()) {
        f.Fail("\"args\" must be an array, got " + Snip(*it));
        return;
      }
      r.args = *it;
    }
  } else {
    if (!f.Text("field", r.field, true)) return;
  }
  // Presence is all that is asked, so null counts as a value; whether it suits the field is
  // decided when it is converted for the member.
  if (r.command == Command::Set) {
    auto it = j.find("value");
    if (it == j.end()) {
      f.Fail("missing field \"value\"");
      return;
    }
    r.value = *it;
  }
  f.Selector(r.target);
}

void ParsePoint(Fields& f, Request& r) {
  // Whole pixels up to this limit also survive the narrowing to float, which is exact for whole
  // numbers up to 16777216.
  constexpr double kFar = 1e7;  // window pixels; anything beyond is certainly a mistake
  double x = 0, y = 0;
  if (f.Real("x", -kFar, kFar, x, true) && f.Real("y", -kFar, kFar, y, true))
    r.point = glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

void ParseTap(Fields& f, Request& r) {
  if (!f.Only({"id", "path", "x", "y"})) return;
  const bool byPoint = f.has("x") || f.has("y");
  // Equal flags mean that both forms or neither were given. A lone "x" counts as the point form
  // and then fails in ParsePoint for the missing "y".
  if (byPoint == (f.has("id") || f.has("path"))) {
    f.Fail("give \"id\", \"path\", or \"x\" and \"y\" (one form)");
    return;
  }
  if (!byPoint) {
    f.Selector(r.target);
    return;
  }
  ParsePoint(f, r);
}

void ParseMove(Fields& f, Request& r) {
  if (f.Only({"x", "y"})) ParsePoint(f, r);
}

// Reads the operation first, because it decides what else is allowed: get needs a type and takes
// no value, set needs a value and may name a type, delete takes neither.
void ParsePrefs(Fields& f, Request& r, const Json& j) {
  if (!f.Only({"op", "key", "type", "value"})) return;
  std::string op;
  if (!f.Text("op", op, true)) return;
  if (op == "get") {
    r.prefsOp = PrefsOp::Get;
  } else if (op == "set") {
    r.prefsOp = PrefsOp::Set;
  } else if (op == "delete") {
    r.prefsOp = PrefsOp::Delete;
  } else {
    f.Fail("\"op\" must be \"get\", \"set\" or \"delete\", got " + Quoted(op));
    return;
  }
  if (!f.Text("key", r.key, true)) return;
  std::string type;
  // Get has no value to infer a type from, so it must name one. Text refuses an empty string, so
  // an empty type after this line means that none was given.
  if (!f.Text("type", type, r.prefsOp == PrefsOp::Get)) return;
  if (!type.empty()) {
    if (type == "int") {
      r.prefsType = PrefsType::Int;
    } else if (type == "float") {
      r.prefsType = PrefsType::Float;
    } else if (type == "text") {
      r.prefsType = PrefsType::Text;
    } else {
      f.Fail("\"type\" must be \"int\", \"float\" or \"text\", got " + Quoted(type));
      return;
    }
  }
  if (r.prefsOp == PrefsOp::Delete && r.prefsType) {
    f.Fail("delete takes no \"type\"");
    return;
  }
  // Get and delete end here; the rest of the function deals with the value of a set.
  if (r.prefsOp != PrefsOp::Set) {
    if (f.has("value")) f.Fail("only \"set\" takes a \"value\"");
    return;
  }
  auto it = j.find("value");
  if (it == j.end()) {
    f.Fail("missing field \"value\"");
    return;
  }
  const Json& v = *it;
  // The stored type follows the value unless "type" says otherwise; a mismatch is refused.
  if (!r.prefsType) {
    // 5 becomes an int and 5.0 a float. 3000000000 also becomes an int and is then refused by the
    // range check below, not stored as a float.
    if (v.is_number_integer()) {
      r.prefsType = PrefsType::Int;
    } else if (v.is_number_float()) {
      r.prefsType = PrefsType::Float;
    } else if (v.is_string()) {
      r.prefsType = PrefsType::Text;
    } else {
      f.Fail("\"value\" must be a number or a text, got " + Snip(v));
      return;
    }
  }
  switch (*r.prefsType) {
    case PrefsType::Int:
      // The unsigned case is compared on its own, since a number above the int64 range would wrap
      // if read as signed. 2147483647 passes and 2147483648 is refused; on the negative side
      // -2147483648 still passes.
      if (!v.is_number_integer() ||
          (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) ||
          (!v.is_number_unsigned() && (v.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                       v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))) {
        f.Fail("an int value must be a whole number from -2147483648 to 2147483647, got " + Snip(v));
        return;
      }
      break;
    case PrefsType::Float:
      // With "type": "float" a whole number such as 5 is accepted as well. 1e39 is a valid double
      // but beyond the largest float, about 3.4e38, and is refused.
      if (!v.is_number() || std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) {
        f.Fail("a float value must be a finite number in float range, got " + Snip(v));
        return;
      }
      break;
    case PrefsType::Text:
      if (!v.is_string()) {
        f.Fail("a text value must be a JSON string, got " + Snip(v));
        return;
      }
      break;
  }
  // The value is kept as the JSON it came in, so it must be read together with prefsType, which is
  // set by this point.
  r.value = v;
}

}  // namespace

// Counts open brackets in one pass without building anything. {"a":[1,"]"]} gives 2, because the
// bracket inside the string is skipped. Past the limit it stops early, so a result above
// kMaxRequestDepth says only "too deep", not how deep.
int JsonNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The flag covers exactly one character, so an escaped quote does not end the string, while
      // the quote after an escaped backslash does.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        if (deepest > kMaxRequestDepth) return deepest;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;  // unbalanced text is left for the parser to refuse
        break;
      default:
        break;
    }
  }
  return deepest;
}

// Returns either an error text or a Request. The raw checks must stay ahead of the parse, as they
// are what bounds the work and the recursion it can cause.
ParseResult ParseRequest(std::string_view line) {
  if (line.size() > kMaxRequestBytes)
    return "line too long: " + std::to_string(line.size()) + " bytes (the limit is " +
           std::to_string(kMaxRequestBytes) + ")";
  if (line.find_first_not_of(" \t\r\n") == std::string_view::npos)
    return std::string("empty line: expected one JSON object such as {\"cmd\":\"scene\"}");
  // Depth first, so a hostile line never gets as far as building a deep value.
  if (JsonNestingDepth(line) > kMaxRequestDepth)
    return "nested deeper than " + std::to_string(kMaxRequestDepth) + " levels";

  // The parser keeps the last of two equal keys, so {"path":"A","path":"B"} would act on B
  // without a word; every object's keys are checked as they are read.
  std::vector<std::unordered_set<std::string>> keysByDepth;
  std::string duplicate;
  const Json::parser_callback_t checkKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
    // One key set is held per open object, so {"a":{"x":1},"b":{"x":2}} passes while a repeat
    // within the same object is caught. Arrays add no set. Only the first repeat is remembered.
    if (event == Json::parse_event_t::object_start) {
      keysByDepth.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      if (!keysByDepth.empty()) keysByDepth.pop_back();
    } else if (event == Json::parse_event_t::key && !keysByDepth.empty() && duplicate.empty()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (!keysByDepth.back().insert(key).second) duplicate = key;
    }
    (void)depth;
    // Returning false would make the parser discard the value; this callback only watches.
    return true;
  };

  Json j;
  // Cuts the library's tag from the front, so "[json.exception.parse_error.101] parse error ..."
  // is reported from "parse error" on.
  auto reason = [](const Json::exception& e) {
    std::string what = e.what();
    if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
      what = what.substr(p + 2);
    return what;
  };
  try {
    // The specific handlers must stand before Json::exception, their base class, or it would catch
    // everything first.
    j = Json::parse(line.begin(), line.end(), checkKeys);
  } catch (const Json::parse_error& e) {
    return "not valid JSON: " + reason(e);
  } catch (const Json::out_of_range& e) {
    return "a number is out of range: " + reason(e);  // 1e999 overflows while it is read
  } catch (const Json::exception& e) {
    return "not valid JSON: " + reason(e);
  }
  // The repeat was only noted during the parse, so a syntax error later in the line is reported in
  // its place.
  if (!duplicate.empty()) return "the key " + Quoted(duplicate) + " is given twice in one object";
  if (!j.is_object()) return "a request is a JSON object, got " + std::string(j.type_name());

  auto cmdIt = j.find("cmd");
  if (cmdIt == j.end()) return std::string("missing field \"cmd\" (the command, e.g. \"step\")");
  if (!cmdIt->is_string()) return "\"cmd\" must be a text, got " + Snip(*cmdIt);
  const std::string cmd = cmdIt->get<std::string>();

  Request r;
  r.commandName = cmd;
  bool known = false;
  for (const auto& c : kCommands) {
    if (cmd == c.name) {
      r.command = c.command;
      known = true;
    }
  }
  if (!known) {
    std::string names;
    for (const auto& c : kCommands) names += std::string(names.empty() ? "" : ", ") + c.name;
    return "unknown command " + Quoted(cmd) + " (commands: " + names + ")";
  }

  Fields f(j, r.commandName);
  // The cases ignore what the readers return, because a failure stays in f and is looked at once,
  // after the switch.
  switch (r.command) {
    case Command::Step:
      ParseStep(f, r);
      break;
    case Command::Scene:
    case Command::Quit:
      f.Only({});
      break;
    case Command::Load:
      ParseLoad(f, r, j);
      break;
    case Command::Find:
      // This goes into r.path, not the selector, so find has no "id" form.
      if (f.Only({"path"})) f.Text("path", r.path, true);
      break;
    case Command::List:
      ParseList(f, r);
      break;
    case Command::Get:
    case Command::Set:
    case Command::Call:
    case Command::Start:
    case Command::Invoke:
      ParseMember(f, r, j);
      break;
    case Command::Tap:
    case Command::Probe:
      ParseTap(f, r);
      break;
    case Command::Move:
      ParseMove(f, r);
      break;
    case Command::Click:
      if (f.Only({"path", "id"})) {
        f.Selector(r.target);
        // Selector accepts a request with neither field, but a click has no single-carrier
        // fallback and must name its object.
        if (f.ok() && !r.target.given()) f.Fail("give \"path\" or \"id\" of the button");
      }
      break;
    case Command::Prefs:
      ParsePrefs(f, r, j);
      break;
    case Command::Log:
    case Command::Sounds:
      // An absent "since" leaves r.since at its initial value.
      if (f.Only({"since"})) f.Whole("since", 0, std::numeric_limits<std::int64_t>::max(), r.since, false);
      break;
    case Command::Screenshot:
      if (f.Only({"path"})) f.Text("path", r.path, true);
      break;
    case Command::Clock:
      // Clock without "now" is valid and leaves clockNow unassigned. Only a non-empty text is
      // required here; its format is not looked at.
      if (f.Only({"now"}) && f.has("now")) {
        std::string now;
        if (f.Text("now", now, true)) r.clockNow = now;
      }
      break;
    case Command::Lifecycle:
      ParseLifecycle(f, r);
      break;
    case Command::FrameStats:
      if (f.Only({"count"})) f.Whole("count", 1, kMaxFrameStats, r.count, false);
      break;
  }
  if (!f.ok()) return f.error;
  return r;
}

}  // namespace wh
