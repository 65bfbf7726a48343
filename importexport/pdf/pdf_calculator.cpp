// The PostScript calculator subset of PDF type 4 functions, run in memory:
// numbers, booleans, arithmetic, relational, boolean and stack operators,
// `if` and `ifelse`. Nothing else of PostScript is reachable from it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_function.h"

namespace {

// Bounds the recursion of Parse, which goes one level deeper for each open brace.
constexpr int kMaxCalculatorNesting = 64;

// A boolean is held as 1 or 0 with isBool set and is never isInt as well. Values marked isInt are
// whole and within 2147483647 either side of zero, so casting them to int64_t is exact.
struct CalcValue {
    double number = 0;
    bool isBool = false;
    bool isInt = false;
};

struct CalcNode {
    enum Kind { Number, Bool, Operator, Procedure } kind = Number;
    double number = 0;
    bool isInt = false;
    std::string name;
    std::vector<CalcNode> body;  // of a procedure
};

// Recursive parser with one shared read position: a nested call leaves p_ just after its closing
// brace, where the caller goes on.
class CalcParser {
public:
    CalcParser(const char* text, std::size_t length) : p_(text), end_(text + length) {}

    // The nodes up to the matching "}" (or the end at depth 0).
    bool Parse(std::vector<CalcNode>& nodes, int depth) {
        if (depth > kMaxCalculatorNesting) return false;
        while (true) {
            while (p_ < end_ && (std::strchr(" \t\r\n\f", *p_) || *p_ == '\0')) ++p_;
            // Running out of text inside a procedure means a missing closing brace and fails.
            if (p_ >= end_) return depth == 0;
            const char c = *p_;
            if (c == '%') {
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') ++p_;
                continue;
            }
            if (c == '{') {
                ++p_;
                CalcNode node;
                node.kind = CalcNode::Procedure;
                if (!Parse(node.body, depth + 1)) return false;
                nodes.push_back(std::move(node));
                continue;
            }
            if (c == '}') {
                ++p_;
                // At depth 0 there is nothing to close, so a stray brace rejects the program.
                return depth > 0;
            }
            const char* start = p_;
            while (p_ < end_ && !std::strchr(" \t\r\n\f{}%", *p_) && *p_ != '\0') ++p_;
            std::string token(start, p_);
            CalcNode node;
            // A token that starts like a number must be one in full, so "16#FF" rejects the
            // program. The token is never empty here, because blanks, braces and comments were
            // dealt with above.
            if (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' ||
                token[0] == '+' || token[0] == '.') {
                if (!ParseNumber(token, node)) return false;
            } else if (token == "true" || token == "false") {
                node.kind = CalcNode::Bool;
                node.number = token == "true" ? 1 : 0;
            } else {
                // Names are not checked here: an unknown one fails only if it is reached while
                // running.
                node.kind = CalcNode::Operator;
                node.name = token;
            }
            nodes.push_back(std::move(node));
        }
    }

private:
    static bool ParseNumber(const std::string& token, CalcNode& node) {
        // Numbers in the "C" form whatever the locale: digits, one point, an
        // exponent.
        const bool hasPoint = token.find_first_of(".eE") != std::string::npos;
        std::size_t i = 0;
        bool negative = false;
        if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
        double value = 0, scale = 0;
        bool digits = false;
        for (; i < token.size(); ++i) {
            const char c = token[i];
            if (c >= '0' && c <= '9') {
                digits = true;
                // A scale of zero means no point has been seen yet. For "12.5" the value grows to
                // 12, the point sets the scale to 0.1, and the 5 adds 0.5; a second point then
                // fails.
                if (scale == 0)
                    value = value * 10 + (c - '0');
                else {
                    value += (c - '0') * scale;
                    scale /= 10;
                }
            } else if (c == '.' && scale == 0) {
                scale = 0.1;
            } else if ((c == 'e' || c == 'E') && digits) {
                const std::string rest = token.substr(i + 1);
                if (rest.empty()) return false;
                char* stop = nullptr;
                const long power = std::strtol(rest.c_str(), &stop, 10);
                // Trailing characters fail, as does an exponent outside 400 either way; strtol
                // saturates on huge ones, so they fail too.
                if (*stop != '\0' || power > 400 || power < -400) return false;
                value *= std::pow(10.0, double(power));
                break;
            } else {
                return false;
            }
        }
        // Turns away a lone sign or point, such as "-" or ".".
        if (!digits) return false;
        node.kind = CalcNode::Number;
        node.number = negative ? -value : value;
        // "400" is an integer, but "4e2" and "400." are reals, and so is a whole number beyond the
        // 32-bit range.
        node.isInt = !hasPoint && std::fabs(node.number) <= 2147483647.0;
        return true;
    }

    const char* p_;
    const char* end_;
};

// Runs parsed nodes on a value stack. Procedures wait on a stack of their own until "if" or
// "ifelse" takes them, so operators such as "dup" or "roll" do not see them. Any failure ends the
// whole run, so operators need not restore what they popped.
class CalcMachine {
public:
    bool Run(const std::vector<CalcNode>& nodes) {
        for (const CalcNode& node : nodes) {
            // The counter is shared by nested calls of Run, so the limit covers the whole program
            // and not each procedure.
            if (++steps_ > kMaxPdfCalculatorSteps) return false;
            switch (node.kind) {
            case CalcNode::Number:
                if (!Push({node.number, false, node.isInt})) return false;
                break;
            case CalcNode::Bool:
                if (!Push({node.number, true, false})) return false;
                break;
            // Points into the parsed program, which must stay in place until the run ends.
            case CalcNode::Procedure: procedures_.push_back(&node); break;
            case CalcNode::Operator:
                if (!Operator(node.name)) return false;
                break;
            }
        }
        return true;
    }

    std::vector<CalcValue> stack;

private:
    bool Push(CalcValue value) {
        if (stack.size() >= kMaxPdfCalculatorStack) return false;
        // Stops overflow and undefined results at one place, such as a negative number raised to
        // 0.5 by "exp".
        if (!value.isBool && !std::isfinite(value.number)) return false;
        stack.push_back(value);
        return true;
    }
    bool PopNumber(double& value) {
        if (stack.empty() || stack.back().isBool) return false;
        value = stack.back().number;
        stack.pop_back();
        return true;
    }
    bool PopInt(int64_t& value) {
        if (stack.empty() || stack.back().isBool || !stack.back().isInt) return false;
        value = static_cast<int64_t>(stack.back().number);
        stack.pop_back();
        return true;
    }
    bool PopBool(bool& value) {
        if (stack.empty() || !stack.back().isBool) return false;
        value = stack.back().number != 0;
        stack.pop_back();
        return true;
    }
    bool PushReal(double v) { return Push({v, false, false}); }
    // Keeps the integer range: 2147483647 plus 1 is pushed as the real 2147483648.
    bool PushInt(double v) {
        if (std::fabs(v) > 2147483647.0) return PushReal(v);
        return Push({v, false, true});
    }
    bool PushBool(bool v) { return Push({v ? 1.0 : 0.0, true, false}); }

    // The procedure the operator takes, pushed just before it.
    const CalcNode* PopProcedure() {
        if (procedures_.empty()) return nullptr;
        const CalcNode* node = procedures_.back();
        procedures_.pop_back();
        return node;
    }

    bool Arithmetic(const std::string& op) {
        if (stack.size() < 2 || stack[stack.size() - 1].isBool || stack[stack.size() - 2].isBool)
            return false;
        // The top of the stack is the right operand: "5 2 sub" gives 3.
        const CalcValue b = stack.back();
        stack.pop_back();
        const CalcValue a = stack.back();
        stack.pop_back();
        const bool ints = a.isInt && b.isInt;
        if (op == "add") return ints ? PushInt(a.number + b.number) : PushReal(a.number + b.number);
        if (op == "sub") return ints ? PushInt(a.number - b.number) : PushReal(a.number - b.number);
        if (op == "mul") return ints ? PushInt(a.number * b.number) : PushReal(a.number * b.number);
        // The quotient is a real even for two integers, so "6 3 div" cannot feed "idiv" without
        // "cvi".
        if (op == "div") return b.number != 0 && PushReal(a.number / b.number);
        if (op == "idiv" || op == "mod") {
            if (!ints || b.number == 0) return false;
            const int64_t x = int64_t(a.number), y = int64_t(b.number);
            // Division cuts toward zero and the remainder takes the sign of the dividend: -7 and 2
            // give -3 and -1.
            return PushInt(double(op == "idiv" ? x / y : x % y));
        }
        if (op == "exp") return PushReal(std::pow(a.number, b.number));
        if (op == "atan") {
            if (a.number == 0 && b.number == 0) return false;
            double degrees = std::atan2(a.number, b.number) * 180.0 / M_PI;
            // Brings the angle from atan2's range to a positive one: "-1 0 atan" is 270, not -90.
            if (degrees < 0) degrees += 360;
            return PushReal(degrees);
        }
        return false;
    }

    bool Compare(const std::string& op) {
        if (stack.size() < 2) return false;
        const CalcValue b = stack.back();
        stack.pop_back();
        const CalcValue a = stack.back();
        stack.pop_back();
        // The type counts as well: true and 1 are stored as the same number but are not equal,
        // while 1 and 1.0 are.
        if (op == "eq") return PushBool(a.isBool == b.isBool && a.number == b.number);
        if (op == "ne") return PushBool(!(a.isBool == b.isBool && a.number == b.number));
        if (a.isBool || b.isBool) return false;
        if (op == "gt") return PushBool(a.number > b.number);
        if (op == "ge") return PushBool(a.number >= b.number);
        if (op == "lt") return PushBool(a.number < b.number);
        return PushBool(a.number <= b.number);  // le
    }

    bool Logic(const std::string& op) {
        if (stack.size() < 2) return false;
        const CalcValue b = stack.back();
        stack.pop_back();
        const CalcValue a = stack.back();
        stack.pop_back();
        if (a.isBool && b.isBool) {
            const bool x = a.number != 0, y = b.number != 0;
            return PushBool(op == "and" ? (x && y) : op == "or" ? (x || y) : (x != y));
        }
        // A boolean mixed with a number ends here too, since booleans are never marked as
        // integers.
        if (!a.isInt || !b.isInt) return false;
        const int64_t x = int64_t(a.number), y = int64_t(b.number);
        if (op == "bitshift") {
            // Shifting a 32-bit value by 32 or more is undefined in C++, so such shifts give zero
            // directly.
            if (y > 31 || y < -31) return PushInt(0);
            const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(x));
            // A positive count shifts left and a negative one right: "1 4" gives 16 and "16 -4"
            // gives 1. The right shift is unsigned, so a negative number fills with zeros and
            // turns positive.
            return PushInt(double(static_cast<int32_t>(y >= 0 ? u << y : u >> -y)));
        }
        return PushInt(double(op == "and" ? (x & y) : op == "or" ? (x | y) : (x ^ y)));
    }

    bool Unary(const std::string& op) {
        if (stack.empty()) return false;
        const CalcValue a = stack.back();
        if (op == "not") {
            stack.pop_back();
            if (a.isBool) return PushBool(a.number == 0);
            if (!a.isInt) return false;
            // Flips all bits: 5 becomes -6.
            return PushInt(double(~int64_t(a.number)));
        }
        if (a.isBool) return false;
        stack.pop_back();
        const double x = a.number;
        if (op == "abs") return a.isInt ? PushInt(std::fabs(x)) : PushReal(std::fabs(x));
        if (op == "neg") return a.isInt ? PushInt(-x) : PushReal(-x);
        if (op == "ceiling") return a.isInt ? PushInt(x) : PushReal(std::ceil(x));
        if (op == "floor") return a.isInt ? PushInt(x) : PushReal(std::floor(x));
        // Halves go upward: 2.5 becomes 3 and -2.5 becomes -2.
        if (op == "round") return a.isInt ? PushInt(x) : PushReal(std::floor(x + 0.5));
        if (op == "truncate") return a.isInt ? PushInt(x) : PushReal(std::trunc(x));
        // Cuts toward zero, so -3.7 becomes -3; a result beyond the integer range stays a real.
        if (op == "cvi") return PushInt(std::trunc(x));
        if (op == "cvr") return PushReal(x);
        if (op == "sqrt") return x >= 0 && PushReal(std::sqrt(x));
        if (op == "sin") return PushReal(std::sin(x * M_PI / 180.0));
        if (op == "cos") return PushReal(std::cos(x * M_PI / 180.0));
        if (op == "ln") return x > 0 && PushReal(std::log(x));
        if (op == "log") return x > 0 && PushReal(std::log10(x));
        // Names that no operator matched end here and fail the run.
        return false;
    }

    bool Operator(const std::string& op) {
        static const char* const kArithmetic[] = {"add",  "sub", "mul", "div",
                                                  "idiv", "mod", "exp", "atan"};
        for (const char* name : kArithmetic)
            if (op == name) return Arithmetic(op);
        if (op == "eq" || op == "ne" || op == "gt" || op == "ge" || op == "lt" || op == "le")
            return Compare(op);
        if (op == "and" || op == "or" || op == "xor" || op == "bitshift") return Logic(op);
        if (op == "pop") {
            if (stack.empty()) return false;
            stack.pop_back();
            return true;
        }
        // Push takes its argument by value, so growing the vector cannot invalidate the copied
        // entry.
        if (op == "dup") return !stack.empty() && Push(stack.back());
        if (op == "exch") {
            if (stack.size() < 2) return false;
            std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
            return true;
        }
        if (op == "copy") {
            int64_t n;
            if (!PopInt(n) || n < 0 || std::size_t(n) > stack.size()) return false;
            // Fixed before pushing, since the stack grows in the loop. With 1 2 3 and a count of 2
            // it is 1, and the stack ends as 1 2 3 2 3.
            const std::size_t from = stack.size() - std::size_t(n);
            for (std::size_t i = 0; i < std::size_t(n); ++i)
                if (!Push(stack[from + i])) return false;
            return true;
        }
        if (op == "index") {
            int64_t n;
            if (!PopInt(n) || n < 0 || std::size_t(n) >= stack.size()) return false;
            // Counts down from the top: with 10 20 30, index 1 gives 20 and index 0 repeats 30.
            return Push(stack[stack.size() - 1 - std::size_t(n)]);
        }
        if (op == "roll") {
            int64_t j, n;
            if (!PopInt(j) || !PopInt(n) || n < 0 || std::size_t(n) > stack.size()) return false;
            // Also keeps the remainder below from dividing by zero.
            if (n == 0) return true;
            j %= n;
            // Turns a downward roll into the equal upward one: -1 of 3 becomes 2.
            if (j < 0) j += n;
            // A copy, because the loop overwrites entries it has yet to move. Rolling 1 2 3 by 1
            // gives 3 1 2.
            std::vector<CalcValue> part(stack.end() - n, stack.end());
            for (int64_t i = 0; i < n; ++i) stack[stack.size() - n + (i + j) % n] = part[i];
            return true;
        }
        if (op == "if") {
            const CalcNode* procedure = PopProcedure();
            bool condition;
            if (!procedure || !PopBool(condition)) return false;
            return !condition || Run(procedure->body);
        }
        if (op == "ifelse") {
            // The procedure written last is on top, so the "else" branch comes off first.
            const CalcNode* otherwise = PopProcedure();
            const CalcNode* then = PopProcedure();
            bool condition;
            if (!otherwise || !then || !PopBool(condition)) return false;
            return Run(condition ? then->body : otherwise->body);
        }
        return Unary(op);
    }

    std::vector<const CalcNode*> procedures_;
    std::size_t steps_ = 0;
};

}  // namespace

// On failure the caller's stack is left as it was. On success it receives the values from the
// bottom up, with booleans as 1 or 0. The inputs are copied before it is cleared, so both
// arguments may be the same vector.
bool RunPdfCalculator(const char* text, std::size_t length, const std::vector<double>& inputs,
                      std::vector<double>& stack) {
    if (!text || length > kMaxPdfCalculatorProgram) return false;
    // Up to the first NUL; the outer braces, when there, enclose the program.
    length = std::size_t(std::find(text, text + length, '\0') - text);
    std::vector<CalcNode> program;
    CalcParser parser(text, length);
    if (!parser.Parse(program, 0)) return false;
    const std::vector<CalcNode>* body = &program;
    // A program in braces parses to one procedure, which would otherwise only be stored and never
    // run.
    if (program.size() == 1 && program[0].kind == CalcNode::Procedure) body = &program[0].body;
    CalcMachine machine;
    // The last input ends up on top, and inputs beyond the stack limit are dropped. They enter as
    // reals, so a program needs "cvi" before using one as a count or with "idiv".
    for (double input : inputs)
        if (machine.stack.size() < kMaxPdfCalculatorStack)
            machine.stack.push_back({input, false, false});
    if (!machine.Run(*body)) return false;
    stack.clear();
    for (const CalcValue& value : machine.stack) stack.push_back(value.number);
    return true;
}
