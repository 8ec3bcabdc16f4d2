// Sqr, Sin, Cos, Tan, Atn, Exp, Log, Rnd, Randomize.
#include <cmath>

#include "vbscript/builtins/arguments.h"
#include "vbscript/builtins/number_text.h"

namespace vbs::builtins {
namespace {

// Runs a double function with Null propagation; the result must be a finite number.
template <double (*Fn)(double)> Value Unary(Context& c, std::span<Value> a) {
    // Null in, Null out: ToNumeric keeps Null, and any other value becomes a double before Fn
    // runs.
    const Value number = Scalar(c, a[0]).ToNumeric();
    if (number.IsNull())
        return Value::Null();
    const double result = Fn(number.ToDouble());
    // Infinity, as from Exp(710), raises Overflow; NaN raises Invalid call.
    if (std::isinf(result))
        RaiseError(kOverflow);
    if (std::isnan(result))
        RaiseError(kInvalidCall);
    return Value::Double(result);
}

// Negative input raises Invalid call here, before std::sqrt could return NaN.
double Sqrt(double d) {
    if (d < 0)
        RaiseError(kInvalidCall);
    return std::sqrt(d);
}

// Zero and negative input raise Invalid call; Log(0) would otherwise give negative infinity and
// raise Overflow in Unary.
double Logarithm(double d) {
    if (d <= 0)
        RaiseError(kInvalidCall);
    return std::log(d);
}

double Sine(double d) {
    return std::sin(d);
}
double Cosine(double d) {
    return std::cos(d);
}
double Tangent(double d) {
    return std::tan(d);
}
double Arctangent(double d) {
    return std::atan(d);
}
double Exponential(double d) {
    return std::exp(d);
}

// Unlike Unary, a Null argument raises Invalid use of Null. With no argument, the number 1 asks
// for the next value. The result is a Single in [0, 1).
Value Rnd(Context& c, std::span<Value> a) {
    double number = 1;
    if (Given(a, 0)) {
        const Value value = Scalar(c, a[0]).ToNumeric();
        if (value.IsNull())
            RaiseError(kInvalidUseOfNull);
        number = value.ToDouble();
    }
    return Value::Single(c.State<RandomGenerator>().Next(number));
}

Value Randomize(Context& c, std::span<Value> a) {
    RandomGenerator& generator = c.State<RandomGenerator>();
    if (Given(a, 0)) {
        const Value value = Scalar(c, a[0]).ToNumeric();
        if (value.IsNull())
            RaiseError(kInvalidUseOfNull);
        generator.Randomize(value.ToDouble());
    } else {
        // Without an argument, the host's Timer narrowed to a float seeds the generator.
        generator.RandomizeFromTimer(static_cast<float>(c.GetHost().Timer()));
    }
    return Value();
}

} // namespace

void RegisterMathFunctions(BuiltinRegistry& registry) {
    registry.AddFunction("Sqr", Unary<Sqrt>, 1, 1);
    registry.AddFunction("Sin", Unary<Sine>, 1, 1);
    registry.AddFunction("Cos", Unary<Cosine>, 1, 1);
    registry.AddFunction("Tan", Unary<Tangent>, 1, 1);
    registry.AddFunction("Atn", Unary<Arctangent>, 1, 1);
    registry.AddFunction("Exp", Unary<Exponential>, 1, 1);
    registry.AddFunction("Log", Unary<Logarithm>, 1, 1);
    registry.AddFunction("Rnd", Rnd, 0, 1);
    registry.AddFunction("Randomize", Randomize, 0, 1);
}

} // namespace vbs::builtins
