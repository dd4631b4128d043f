#pragma once
// A whole number of any size, kept as its decimal digits. Only what the number texts need:
// reading and writing digits.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class BigInteger {
public:
    BigInteger() = default;
    explicit BigInteger(std::int64_t value);

    // Optional surrounding whitespace, one leading sign, then decimal digits (leading zeros
    // allowed); nullopt for anything else.
    static std::optional<BigInteger> parse(std::string_view text);

    bool negative() const { return negative_; }
    // The magnitude without leading zeros ("0" for zero).
    const std::string& magnitude() const { return digits_; }
    // "-" for negatives, then the digits; zero is "0".
    std::string toString() const { return negative_ ? "-" + digits_ : digits_; }

    bool operator==(const BigInteger&) const = default;
    std::strong_ordering operator<=>(const BigInteger& other) const;

private:
    bool negative_ = false;
    std::string digits_ = "0";
};
