#pragma once
// Field descriptions: every serialised type (asset, component, save record, configured
// record) lists its fields once, in declared order, under their names letter for letter.
// That one list drives the JSON codec, deep copies, template instantiation, text binding
// and member bindings.
//
//     struct GameData {
//         int BestZone = 0;
//         static void describe(engine::FieldList<GameData>& f) {
//             f.field("BestZone", &GameData::BestZone);
//             f.field("UnlockedFeatures", &GameData::UnlockedFeatures);  // private is fine
//         }
//     private:
//         std::vector<GAME_FEATURE> UnlockedFeatures;
//     };
//
// - A derived type lists its base first: f.base<Base>(), then its own fields. base<B>() is
//   also how a polymorphic field learns that a kind is a B, so declare it for interfaces
//   without fields too. A derived type that declares no describe of its own uses its base's.
// - Run-time-only members (owners, caches, callbacks) are simply not listed: they are not
//   saved and not copied.
// - f.property(name, getter, setter) lists a value reached through functions: visible to
//   text and member bindings, never saved or copied.
// - A field name used twice (also through a base) is an error when the list is built.
// - Types that cannot be edited get a specialisation of engine::Describe<T> instead.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/data/CodecContext.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Kinds.h"
#include "engine/data/ValueCodec.h"

namespace engine {

// One described field or property. Objects are passed as pointers to the described type.
class FieldInfo {
public:
    FieldInfo(std::string name, std::type_index type, ValueKind kind, std::optional<ValueKind> elementKind,
              bool property)
        : name_(std::move(name)), type_(type), kind_(kind), elementKind_(elementKind), property_(property) {}
    virtual ~FieldInfo() = default;

    const std::string& name() const { return name_; }
    // The value's C++ type and kind; for lists also the kind of their items.
    std::type_index type() const { return type_; }
    ValueKind kind() const { return kind_; }
    std::optional<ValueKind> elementKind() const { return elementKind_; }
    bool isProperty() const { return property_; }
    // Saved, copied and instantiated: fields yes, properties no.
    bool serialised() const { return !property_; }

    virtual Json encode(const void* object, EncodeContext& context) const = 0;
    // The same value as encode() gives, written straight to text.
    virtual void write(const void* object, JsonWriter& out, EncodeContext& context) const = 0;
    virtual void decode(void* object, const Json& value, DecodeContext& context) const = 0;

    // Text binding. Scalars parse the text by their type (numbers invariant or in the current
    // culture's decimal separator, enums by member name or number, date-times as ISO text);
    // lists take one part per item. FormatError when the text does not fit the type.
    virtual void setFromText(void* object, std::string_view text) const = 0;
    virtual void setFromTextList(void* object, const std::vector<std::string>& parts) const = 0;

    // Numeric fields (integers, floating values, enums) read and written as doubles; other
    // kinds give nullopt / false. Writing an integer truncates toward zero.
    virtual std::optional<double> getNumber(const void* object) const = 0;
    virtual bool setNumber(void* object, double value) const = 0;

    // Typed access; InvalidCast when V is not exactly the field's type.
    template <class V>
    V get(const void* object) const {
        check(typeid(V));
        V out{};
        read(object, &out);
        return out;
    }
    template <class V>
    void set(void* object, const V& value) const {
        check(typeid(V));
        write(object, &value);
    }

protected:
    virtual void read(const void* object, void* out) const = 0;
    virtual void write(void* object, const void* in) const = 0;
    friend class BaseFieldInfo;

private:
    void check(const std::type_info& wanted) const;

    std::string name_;
    std::type_index type_;
    ValueKind kind_;
    std::optional<ValueKind> elementKind_;
    bool property_;
};

// The fields of one type, bases first, in declared order.
class Description {
public:
    explicit Description(std::type_index type) : type_(type) {}

    std::type_index type() const { return type_; }
    const std::vector<std::shared_ptr<const FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* find(std::string_view name) const;
    bool empty() const { return fields_.empty(); }

    // The object seen as one of its declared bases (base<B>(), transitively); null when B is
    // not among them. `object` points to the described type.
    void* upcast(void* object, std::type_index base) const;
    bool derivesFrom(std::type_index base) const;

    using Upcast = std::function<void*(void*)>;
    const std::vector<std::pair<std::type_index, Upcast>>& bases() const { return bases_; }

    void add(std::shared_ptr<const FieldInfo> field);
    void addBase(std::type_index base, Upcast upcast);

private:
    std::type_index type_;
    std::vector<std::shared_ptr<const FieldInfo>> fields_;
    std::map<std::string, size_t, std::less<>> index_;
    std::vector<std::pair<std::type_index, Upcast>> bases_;
};

namespace detail {

// Values typed access may copy: scalars, maths values, references and containers of them.
// (A type trait cannot see that a record holding a list of move-only records is not copyable.)
template <class M>
struct Copyable : std::bool_constant<std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_pointer_v<M>> {};
template <> struct Copyable<std::string> : std::true_type {};
template <> struct Copyable<DateTime> : std::true_type {};
template <> struct Copyable<TimeSpan> : std::true_type {};
template <> struct Copyable<Vector2> : std::true_type {};
template <> struct Copyable<Vector3> : std::true_type {};
template <> struct Copyable<Vector4> : std::true_type {};
template <> struct Copyable<Quaternion> : std::true_type {};
template <> struct Copyable<Color> : std::true_type {};
template <> struct Copyable<Rect> : std::true_type {};
template <> struct Copyable<Bounds> : std::true_type {};
template <> struct Copyable<AnimationCurve> : std::true_type {};
template <> struct Copyable<Gradient> : std::true_type {};
template <class E> struct Copyable<Ref<E>> : std::true_type {};
template <class E, class A> struct Copyable<std::vector<E, A>> : Copyable<E> {};
template <class E, size_t N> struct Copyable<std::array<E, N>> : Copyable<E> {};
template <class E> struct Copyable<std::optional<E>> : Copyable<E> {};
template <class K, class V, class C, class A> struct Copyable<std::map<K, V, C, A>> : Copyable<V> {};
template <class K, class V, class H, class E, class A>
struct Copyable<std::unordered_map<K, V, H, E, A>> : Copyable<V> {};

template <class M>
constexpr std::optional<ValueKind> elementKindOf() {
    if constexpr (requires { ValueCodec<M>::elementKind; }) return ValueCodec<M>::elementKind;
    else return std::nullopt;
}

// What every field kind shares once its value can be reached as an M.
template <class M>
struct FieldOps {
    static void setFromText(M& value, std::string_view text, const std::string& name) {
        if constexpr (ValueFromText<M>) ValueCodec<M>::fromText(text, value);
        else throw FormatError("the field " + name + " cannot be set from text");
    }
    static void setFromTextList(M& value, const std::vector<std::string>& parts, const std::string& name) {
        if constexpr (requires { ValueCodec<M>::fromTextList(parts, value); }) ValueCodec<M>::fromTextList(parts, value);
        else throw FormatError("the field " + name + " is not a list of text values");
    }
    static std::optional<double> getNumber(const M& value) {
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) return static_cast<double>(value);
        else if constexpr (std::is_enum_v<M>) return static_cast<double>(static_cast<std::underlying_type_t<M>>(value));
        else return std::nullopt;
    }
    static bool setNumber(M& value, double number) {
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
            value = static_cast<M>(number);
            return true;
        } else if constexpr (std::is_enum_v<M>) {
            value = static_cast<M>(static_cast<std::underlying_type_t<M>>(number));
            return true;
        } else {
            return false;
        }
    }
};

template <class T, class M>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, M T::*member)
        : FieldInfo(std::move(name), typeid(M), ValueCodec<M>::kind, elementKindOf<M>(), false), member_(member) {}

    Json encode(const void* o, EncodeContext& c) const override { return ValueCodec<M>::encode(value(o), c); }
    void write(const void* o, JsonWriter& out, EncodeContext& c) const override { writeValue<M>(value(o), out, c); }
    void decode(void* o, const Json& j, DecodeContext& c) const override { ValueCodec<M>::decode(j, value(o), c); }
    void setFromText(void* o, std::string_view text) const override { FieldOps<M>::setFromText(value(o), text, name()); }
    void setFromTextList(void* o, const std::vector<std::string>& parts) const override {
        FieldOps<M>::setFromTextList(value(o), parts, name());
    }
    std::optional<double> getNumber(const void* o) const override { return FieldOps<M>::getNumber(value(o)); }
    bool setNumber(void* o, double v) const override { return FieldOps<M>::setNumber(value(o), v); }

protected:
    void read(const void* o, void* out) const override {
        if constexpr (Copyable<M>::value) *static_cast<M*>(out) = value(o);
        else throw InvalidOperation("the field " + name() + " is not read as a plain value");
    }
    void write(void* o, const void* in) const override {
        if constexpr (Copyable<M>::value) value(o) = *static_cast<const M*>(in);
        else throw InvalidOperation("the field " + name() + " is not written as a plain value");
    }

private:
    M& value(void* o) const { return static_cast<T*>(o)->*member_; }
    const M& value(const void* o) const { return static_cast<const T*>(o)->*member_; }
    M T::*member_;
};

template <class T, class M, class Get, class Set>
class PropertyField final : public FieldInfo {
public:
    PropertyField(std::string name, Get get, Set set)
        : FieldInfo(std::move(name), typeid(M), ValueCodec<M>::kind, elementKindOf<M>(), true),
          get_(std::move(get)), set_(std::move(set)) {}

    Json encode(const void* o, EncodeContext& c) const override { return ValueCodec<M>::encode(load(o), c); }
    void write(const void* o, JsonWriter& out, EncodeContext& c) const override { writeValue<M>(load(o), out, c); }
    void decode(void* o, const Json& j, DecodeContext& c) const override {
        M v = load(o);
        ValueCodec<M>::decode(j, v, c);
        store(o, v);
    }
    void setFromText(void* o, std::string_view text) const override {
        M v = load(o);
        FieldOps<M>::setFromText(v, text, name());
        store(o, v);
    }
    void setFromTextList(void* o, const std::vector<std::string>& parts) const override {
        M v = load(o);
        FieldOps<M>::setFromTextList(v, parts, name());
        store(o, v);
    }
    std::optional<double> getNumber(const void* o) const override { return FieldOps<M>::getNumber(load(o)); }
    bool setNumber(void* o, double number) const override {
        M v = load(o);
        if (!FieldOps<M>::setNumber(v, number)) return false;
        store(o, v);
        return true;
    }

protected:
    void read(const void* o, void* out) const override { *static_cast<M*>(out) = load(o); }
    void write(void* o, const void* in) const override { store(o, *static_cast<const M*>(in)); }

private:
    M load(const void* o) const { return std::invoke(get_, *static_cast<const T*>(o)); }
    void store(void* o, const M& v) const {
        if constexpr (std::is_same_v<Set, std::nullptr_t>) throw InvalidOperation("the property " + name() + " is read-only");
        else std::invoke(set_, *static_cast<T*>(o), v);
    }
    Get get_;
    Set set_;
};

}  // namespace detail

// A base's field seen from a derived type.
class BaseFieldInfo final : public FieldInfo {
public:
    BaseFieldInfo(std::shared_ptr<const FieldInfo> inner, void* (*toBase)(void*))
        : FieldInfo(inner->name(), inner->type(), inner->kind(), inner->elementKind(), inner->isProperty()),
          inner_(std::move(inner)), toBase_(toBase) {}

    Json encode(const void* o, EncodeContext& c) const override { return inner_->encode(base(o), c); }
    void write(const void* o, JsonWriter& out, EncodeContext& c) const override { inner_->write(base(o), out, c); }
    void decode(void* o, const Json& j, DecodeContext& c) const override { inner_->decode(base(o), j, c); }
    void setFromText(void* o, std::string_view text) const override { inner_->setFromText(base(o), text); }
    void setFromTextList(void* o, const std::vector<std::string>& parts) const override {
        inner_->setFromTextList(base(o), parts);
    }
    std::optional<double> getNumber(const void* o) const override { return inner_->getNumber(base(o)); }
    bool setNumber(void* o, double v) const override { return inner_->setNumber(base(o), v); }

protected:
    void read(const void* o, void* out) const override { inner_->read(base(o), out); }
    void write(void* o, const void* in) const override { inner_->write(base(o), in); }

private:
    void* base(void* o) const { return toBase_(o); }
    const void* base(const void* o) const { return toBase_(const_cast<void*>(o)); }
    std::shared_ptr<const FieldInfo> inner_;
    void* (*toBase_)(void*);
};

// Builder handed to describe(); see the top of this file.
template <class T>
class FieldList {
public:
    explicit FieldList(Description& description) : d_(description) {}

    // A data member of T (or of one of its bases).
    template <class M, class C>
    FieldList& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        static_assert(!std::is_function_v<M>, "use property() for member functions");
        d_.add(std::make_shared<detail::MemberField<T, M>>(std::move(name), static_cast<M T::*>(member)));
        return *this;
    }

    // The base's fields come first; also records that T is a B.
    template <class B>
    FieldList& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() needs a base class of T");
        void* (*up)(void*) = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        d_.addBase(typeid(B), up);
        if constexpr (Described<B>) {
            const Description& bd = descriptionOf<B>();
            for (const auto& f : bd.fields()) d_.add(std::make_shared<BaseFieldInfo>(f, up));
            for (const auto& [type, fn] : bd.bases()) d_.addBase(type, [up, fn](void* p) { return fn(up(p)); });
        }
        return *this;
    }

    // A value reached through a getter (member function or callable taking const T&) and an
    // optional setter (taking T& and the value).
    template <class Get, class Set = std::nullptr_t>
    FieldList& property(std::string name, Get get, Set set = nullptr) {
        using M = std::decay_t<std::invoke_result_t<Get, const T&>>;
        d_.add(std::make_shared<detail::PropertyField<T, M, Get, Set>>(std::move(name), std::move(get), std::move(set)));
        return *this;
    }

private:
    Description& d_;
};

namespace detail {
template <class T>
void runDescribe(FieldList<T>& f) {
    if constexpr (!requires { Describe<T>::none; }) {
        Describe<T>::describe(f);
    } else if constexpr (requires { detail::describedBaseOf(&T::describe); }) {
        using B = typename decltype(detail::describedBaseOf(&T::describe))::type;
        if constexpr (std::is_same_v<B, T>) T::describe(f);
        else f.template base<B>();
    }
}
}  // namespace detail

template <class T>
const Description& descriptionOf() {
    static const Description description = [] {
        Description d{std::type_index(typeid(T))};
        FieldList<T> f(d);
        detail::runDescribe<T>(f);
        return d;
    }();
    return description;
}

}  // namespace engine
