#pragma once

#include "ui/binding/expressions.h"

namespace game::TessaMVVM {

/// Reads a binding's argument (see docs/content.md). It works by rewriting: each piece it recognises becomes a node,
/// and is replaced in the text by a token, "@" and the node's position, until one token per element is left.
class ParserArgument {
 public:
  /// The limit also bounds how deep the nodes nest, and so the stack that evaluating them takes.
  static constexpr size_t kLongestArgument = 2000;

  /// What cannot be read is logged, and leaves its element, or the whole root, without a node.
  void Parser(const std::string& argument);

  /// One node per distinct name.
  std::map<std::string, DataExpression*> dataExpressions;
  std::optional<ArrayExpression> rootExpression;
  std::string src;

 private:
  /// What a pass makes of the text at one place: how many characters it takes, and what it puts there instead.
  struct Rewrite {
    size_t length;
    std::string replacement;
  };
  using Match = std::optional<Rewrite>;
  using Pass = Match (ParserArgument::*)(std::string_view text, size_t at);

  std::string RunPass(std::string_view text, Pass pass);
  Match ParserText(std::string_view text, size_t at);
  Match ParserMember(std::string_view text, size_t at);
  Match ParserColor(std::string_view text, size_t at);
  Match ParserData(std::string_view text, size_t at);
  Match ParserNegativeNumber(std::string_view text, size_t at);
  Match ParserNumber(std::string_view text, size_t at);

  ArrayExpression ParserArray(std::string_view text);
  // Each gives the one token that is left, or an empty text.
  std::string ParserBracket(std::string text);
  std::string ParserList(std::string text);
  std::string ParserExpression(std::string text);
  Match ApplyRule(int rule, std::string_view text, size_t at);
  std::string AddBinary(std::string_view sign, const BaseExpression& left, const BaseExpression& right);

  /// Makes a node and gives its token.
  template <class Node, class... Args>
  std::string Add(Args&&... args) {
    expressions.push_back(std::make_unique<Node>(std::forward<Args>(args)...));
    return "@" + std::to_string(expressions.size() - 1);
  }
  const BaseExpression& NodeOf(std::string_view token) const;

  std::vector<std::unique_ptr<BaseExpression>> expressions;
  std::map<std::string, std::string> _nameTokens;
};

}  // namespace game::TessaMVVM
