/*
 * Builds, reads and orders whole numbers of any length as a sign and decimal digits. Both ways in
 * leave no leading zeros and no sign on zero; equality and ordering compare the stored parts
 * directly and depend on that single form.
 */
#include "framework/BigInteger.h"

BigInteger::BigInteger(std::int64_t value) {
    negative_ = value < 0;
    // Unsigned subtraction also gives the magnitude of -2^63, which has no positive counterpart in
    // a signed 64-bit integer.
    const std::uint64_t m = negative_ ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    digits_ = std::to_string(m);
}

std::optional<BigInteger> BigInteger::parse(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const size_t first = text.find_first_not_of('0');
    BigInteger out;
    out.digits_ = first == std::string_view::npos ? "0" : std::string(text.substr(first));
    out.negative_ = negative && out.digits_ != "0";
    return out;
}

std::strong_ordering BigInteger::operator<=>(const BigInteger& other) const {
    if (negative_ != other.negative_) return negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    // Without leading zeros the longer text is larger, so 10 beats 9 although "1" sorts before
    // "9".
    std::strong_ordering magnitudeOrder = digits_.size() <=> other.digits_.size();
    if (magnitudeOrder == 0) magnitudeOrder = digits_.compare(other.digits_) <=> 0;
    if (negative_) return 0 <=> magnitudeOrder;
    return magnitudeOrder;
}
