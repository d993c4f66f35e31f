/*
 * Turns the text of a binding's argument into expression nodes, in two stages. Passes over the
 * whole text first make the leaves, such as texts, names and numbers. Then each element between
 * commas is reduced, brackets from the inside out and operators by rank, until one token stands
 * for it. For example, "level + 2" becomes "@0 + 2", then "@0 + @1" and at last "@2". Nodes are
 * only appended during a parse, so a token's number stays right until the next one.
 */
#include "ui/binding/parser.h"

#include <limits>

#include "tools/format/parse.h"

namespace game::TessaMVVM {
namespace {

constexpr size_t npos = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNamePart(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// Reads pieces of the language from a place in a text. Each gives what it took, or takes nothing and gives "".
struct Cursor {
  std::string_view text;
  size_t at;

  std::string_view While(bool (*accepts)(char)) {
    const size_t start = at;
    while (at < text.size() && accepts(text[at])) ++at;
    return Since(start);
  }
  // Signs are tried in the order given, so a longer one must stand before its own beginning: with
  // ">" before ">=", the "=" would be left over.
  std::string_view OneOf(std::initializer_list<std::string_view> signs) {
    for (const std::string_view sign : signs) {
      if (text.substr(at).starts_with(sign)) return Since(std::exchange(at, at + sign.size()));
    }
    return {};
  }
  /// A sign with any blanks around it.
  std::string_view Sign(std::initializer_list<std::string_view> signs) {
    While(IsBlank);
    const std::string_view sign = OneOf(signs);
    While(IsBlank);
    return sign;
  }
  std::string_view Token() {
    const size_t start = at;
    return !OneOf({"@"}).empty() && !While(IsDigit).empty() ? Since(start) : Rewind(start);
  }
  /// A name has at least two characters.
  std::string_view Name() {
    const size_t start = at;
    return at < text.size() && IsLetter(text[at]) && While(IsNamePart).size() > 1 ? Since(start) : Rewind(start);
  }
  // Digits may be missing before the point but not after it: ".5" is taken whole, while of "3."
  // only the "3" is.
  std::string_view Number() {
    const size_t start = at;
    While(IsDigit);
    if (const size_t point = at; !OneOf({"."}).empty() && While(IsDigit).empty()) Rewind(point);
    return Since(start);
  }

  std::string_view Since(size_t start) const { return text.substr(start, at - start); }
  std::string_view Rewind(size_t start) { return Since(at = start); }
};

double NumberIn(std::string_view digits) {
  return tools::ParseNumber<double>(digits).value_or(std::numeric_limits<double>::infinity());
}

/// The first pair of those brackets that holds something and no other bracket of its kind.
std::optional<std::pair<size_t, size_t>> FindInnermost(std::string_view text, std::string_view brackets) {
  // In "(@0*(@1+@2))" the bracket at 0 is followed by another opening one at 4, so the pair found
  // is 4 and 10. An empty "()" is passed over.
  for (size_t open = text.find(brackets[0]); open != npos; open = text.find(brackets[0], open + 1)) {
    const size_t close = text.find_first_of(brackets, open + 1);
    if (close != npos && text[close] == brackets[1] && close > open + 1) return std::pair(open, close);
  }
  return std::nullopt;
}

/// From the tightest binding to the loosest.
enum Rule { kMember, kNot, kProduct, kSum, kComparison, kLogic, kChoice, kRules };

}  // namespace

void ParserArgument::Parser(const std::string& argument) {
  if (argument.empty()) return;
  *this = {};
  src = argument;
  if (argument.size() > kLongestArgument) return engine::LogError("Error Expression!");

  // A token in the source could name any node. Only those made from the quoted texts may be there now.
  std::string text = RunPass(argument, &ParserArgument::ParserText);
  // The argument 'a@b' + @0 has become "@0 + @0" here: two signs for one node, so it is refused.
  // The "@" inside the quotes has gone into its node and does not count.
  if (std::ranges::count(text, '@') != std::ssize(expressions)) return engine::LogError("Error Expression!");

  // The order matters. A member's name would pass for data, and so would the digits of a color
  // like "#ff0000". Names go before numbers because "slot2" holds a digit, and negative numbers
  // before plain ones, which would leave the minus behind.
  for (const Pass pass : {&ParserArgument::ParserMember, &ParserArgument::ParserColor, &ParserArgument::ParserData,
                          &ParserArgument::ParserNegativeNumber, &ParserArgument::ParserNumber}) {
    text = RunPass(text, pass);
  }
  rootExpression = ParserArray(text);
}

// Builds a new text, so what a pass puts in is not scanned again by the same pass.
std::string ParserArgument::RunPass(std::string_view text, Pass pass) {
  std::string result;
  for (size_t at = 0; at < text.size();) {
    const Match match = (this->*pass)(text, at);
    result += match ? match->replacement : text.substr(at, 1);
    at += match ? match->length : 1;
    // A digit right after a token would become part of it.
    if (match && at < text.size() && IsDigit(text[at])) result += ' ';
  }
  return result;
}

// The next quote of either kind has to be the closing one, so a text in one kind of quotes cannot
// hold the other.
ParserArgument::Match ParserArgument::ParserText(std::string_view text, size_t at) {
  if (text[at] != '"' && text[at] != '\'') return {};
  const size_t close = text.find_first_of("\"'", at + 1);
  if (close == npos || text[close] != text[at]) return {};
  return Rewrite{close + 1 - at, Add<ConstExpression>(std::string(text.substr(at + 1, close - at - 1)))};
}

ParserArgument::Match ParserArgument::ParserMember(std::string_view text, size_t at) {
  const std::string_view name = text[at] == '.' ? Cursor{text, at + 1}.Name() : "";
  if (name.empty()) return {};
  // The dot stays in front of the token, for the member rule to join both sides: "hero.name"
  // leaves this pass as "hero.@0".
  return Rewrite{name.size() + 1, "." + Add<ConstExpression>(std::string(name))};
}

ParserArgument::Match ParserArgument::ParserColor(std::string_view text, size_t at) {
  const std::string_view digits = text[at] == '#' ? Cursor{text, at + 1}.While(IsHexDigit) : "";
  if (digits.empty()) return {};
  std::string full(digits);
  // Four digits are short for eight: "f80c" becomes "ff8800cc". Other lengths go on unchanged, and
  // what gives no color becomes white.
  if (digits.size() == 4) full = {full[0], full[0], full[1], full[1], full[2], full[2], full[3], full[3]};
  return Rewrite{digits.size() + 1, Add<ConstExpression>(Color::FromHex(full).value_or(engine::kWhite))};
}

ParserArgument::Match ParserArgument::ParserData(std::string_view text, size_t at) {
  const std::string name(Cursor{text, at}.Name());
  if (name.empty()) return {};
  // A name that comes up again gets the token of its first use. The raw pointer stays good while
  // the list grows, since the node itself does not move.
  if (!_nameTokens.contains(name)) {
    _nameTokens[name] = Add<DataExpression>();
    dataExpressions[name] = static_cast<DataExpression*>(expressions.back().get());
  }
  return Rewrite{name.size(), _nameTokens[name]};
}

ParserArgument::Match ParserArgument::ParserNegativeNumber(std::string_view text, size_t at) {
  // A minus right after a digit is left for subtraction. In "@0-3" that digit ends a token; in
  // "2*-3" the minus belongs to the number.
  const bool isSign = text[at] == '-' && (at == 0 || !IsDigit(text[at - 1]));
  const std::string_view digits = isSign ? Cursor{text, at + 1}.Number() : "";
  if (digits.empty()) return {};
  return Rewrite{digits.size() + 1, Add<ConstExpression>(-NumberIn(digits))};
}

ParserArgument::Match ParserArgument::ParserNumber(std::string_view text, size_t at) {
  // Tokens are copied whole. Otherwise the "0" of "@0" would itself be made into a number node.
  if (const std::string_view token = Cursor{text, at}.Token(); !token.empty()) {
    return Rewrite{token.size(), std::string(token)};
  }
  const std::string_view digits = Cursor{text, at}.Number();
  if (digits.empty()) return {};
  return Rewrite{digits.size(), Add<ConstExpression>(NumberIn(digits))};
}

ArrayExpression ParserArgument::ParserArray(std::string_view text) {
  ArrayExpression array;
  // Empty elements vanish, so "@0,,@1" gives two, but one that cannot be read keeps its place as
  // null. A comma inside brackets splits as well, as brackets are only looked at within an
  // element.
  for (size_t start = 0; (start = text.find_first_not_of(',', start)) != npos;) {
    const std::string_view element = text.substr(start, text.find(',', start) - start);
    const std::string token = ParserBracket(std::string(element));
    array.list.push_back(token.empty() ? nullptr : &NodeOf(token));
    start += element.size();
  }
  return array;
}

std::string ParserArgument::ParserBracket(std::string text) {
  // "(@0+@1)*@2" turns into "@3*@2" and then "@4". Each round removes a pair, so the loop ends.
  while (const auto pair = FindInnermost(text, "()")) {
    const auto [open, close] = *pair;
    const std::string token = ParserList(text.substr(open + 1, close - open - 1));
    if (token.empty()) return {};
    text.replace(open, close - open + 1, token);
  }
  return ParserList(std::move(text));
}

std::string ParserArgument::ParserList(std::string text) {
  while (const auto pair = FindInnermost(text, "[]")) {
    const auto [open, close] = *pair;
    const std::string token = ParserExpression(text.substr(open + 1, close - open - 1));
    if (token.empty()) return {};
    // An index is a member by another spelling: "@0[@1]" becomes "@0.@1".
    text.replace(open, close - open + 1, "." + token);
  }
  return ParserExpression(std::move(text));
}

std::string ParserArgument::ParserExpression(std::string text) {
  // Whatever one rule leaves may be work for a tighter one, so each step starts over with the tightest.
  for (int rule = kMember; rule < kRules; ++rule) {
    // The leftmost match goes first, so "@0-@1-@2" becomes "@3-@2" and groups from the left.
    for (size_t at = 0; at < text.size(); ++at) {
      if (const Match match = ApplyRule(rule, text, at)) {
        text.replace(at, match->length, match->replacement);
        // The loop's own step raises this to kMember.
        rule = kMember - 1;
        break;
      }
    }
  }
  const size_t first = text.find('@');
  if (first != npos) return std::string(Cursor{text, first}.Token());
  engine::LogError("Error Expression!");
  return {};
}

ParserArgument::Match ParserArgument::ApplyRule(int rule, std::string_view text, size_t at) {
  Cursor cursor{text, at};
  const auto made = [&](std::string token) { return Rewrite{cursor.at - at, std::move(token)}; };
  if (rule == kNot) {
    if (text[at] != '!') return {};
    cursor.Sign({"!"});
    // In "@0!=@1" an "=" follows, not a token, so the sign is left for the comparison.
    const std::string_view operand = cursor.Token();
    return operand.empty() ? Match() : made(Add<InvertExpression>(NodeOf(operand)));
  }

  const std::string_view left = cursor.Token();
  if (left.empty()) return {};
  std::string_view sign;
  // Unlike the other signs, a dot may have no blanks around it.
  if (rule == kMember) sign = cursor.OneOf({"."});
  if (rule == kProduct) sign = cursor.Sign({"*", "/", "%"});
  if (rule == kSum) sign = cursor.Sign({"+", "-"});
  if (rule == kComparison) sign = cursor.Sign({">=", "<=", "==", "!=", ">", "<", "="});
  if (rule == kLogic) sign = cursor.Sign({"&&", "||"});
  if (rule == kChoice) sign = cursor.Sign({"?"});
  const std::string_view right = sign.empty() ? "" : cursor.Token();
  if (right.empty()) return {};
  if (rule != kChoice) return made(AddBinary(sign, NodeOf(left), NodeOf(right)));

  // In "@0?@1?@2:@3:@4" the outer choice fails here, as "?" follows "@1". The inner one matches
  // further on, and the outer one in a later round.
  const std::string_view otherwise = cursor.Sign({":"}).empty() ? "" : cursor.Token();
  if (otherwise.empty()) return {};
  return made(Add<TernaryOperatorExpression>(NodeOf(left), NodeOf(right), NodeOf(otherwise)));
}

std::string ParserArgument::AddBinary(std::string_view sign, const BaseExpression& left, const BaseExpression& right) {
  if (sign == ".") return Add<DataMemberExpression>(left, right);
  if (sign == "*") return Add<OperationMul>(left, right);
  if (sign == "/") return Add<OperationDiv>(left, right);
  if (sign == "%") return Add<OperationMod>(left, right);
  if (sign == "+") return Add<OperationAdd>(left, right);
  if (sign == "-") return Add<OperationSub>(left, right);
  if (sign == ">") return Add<OperationGreater>(left, right);
  if (sign == ">=") return Add<OperationGEqual>(left, right);
  if (sign == "<") return Add<OperationLess>(left, right);
  if (sign == "<=") return Add<OperationLEqual>(left, right);
  if (sign == "!=") return Add<OperationNotEqual>(left, right);
  if (sign == "&&") return Add<OperationLogicAnd>(left, right);
  if (sign == "||") return Add<OperationLogicOr>(left, right);
  return Add<OperationEqual>(left, right);
}

// Drops the "@" and reads the rest as a position counted from zero.
const BaseExpression& ParserArgument::NodeOf(std::string_view token) const {
  return *expressions.at(tools::ParseNumber<size_t>(token.substr(1)).value());
}

}  // namespace game::TessaMVVM
