#pragma once
// Error types raised by the platform layer and the game; almost nothing in the game throws.

#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IndexOutOfRange : public Error { public: using Error::Error; };
class InvalidCast : public Error { public: using Error::Error; };
class InvalidOperation : public Error { public: using Error::Error; };
class ArgumentError : public Error { public: using Error::Error; };
class NotImplemented : public Error { public: using Error::Error; };
class KeyNotFound : public Error { public: using Error::Error; };
class FormatError : public Error { public: using Error::Error; };
// Use of a handle whose object was never set or has been destroyed.
class MissingReference : public Error { public: using Error::Error; };

}  // namespace engine
