#pragma once

#include <QObject>

// Notifying properties of the view-model state objects.
//
// VELMORAS_PROPERTY(Type, name, setName) declares a readable and writable property `name` with
// its change signal `nameChanged`. The setter announces a change only when the value differs.
//
// VELMORAS_OBSERVED_PROPERTY(Type, name, setName) is the same for a setting with an observer:
// after every assignment, also one that keeps the value, the setter calls the class's private
// `void nameDidSet(const Type& previous)`. `nameSetPlainly(value)` assigns without the observer
// (start-up reads that must not write back).
//
// Types with commas need an alias (moc and the preprocessor split on them).

#define VELMORAS_PROPERTY(Type, name, Setter)                                   \
    Q_PROPERTY(Type name READ name WRITE Setter NOTIFY name##Changed)           \
public:                                                                         \
    const Type& name() const { return m_##name; }                               \
    void Setter(const Type& value) {                                            \
        if (m_##name == value) return;                                          \
        m_##name = value;                                                       \
        Q_EMIT name##Changed();                                                 \
    }                                                                           \
    Q_SIGNAL void name##Changed();                                              \
                                                                                \
private:                                                                        \
    Type m_##name{};

#define VELMORAS_OBSERVED_PROPERTY(Type, name, Setter)                          \
    Q_PROPERTY(Type name READ name WRITE Setter NOTIFY name##Changed)           \
public:                                                                         \
    const Type& name() const { return m_##name; }                               \
    void Setter(const Type& value) {                                            \
        const Type previous = m_##name;                                         \
        name##SetPlainly(value);                                                \
        name##DidSet(previous);                                                 \
    }                                                                           \
    void name##SetPlainly(const Type& value) {                                  \
        if (m_##name == value) return;                                          \
        m_##name = value;                                                       \
        Q_EMIT name##Changed();                                                 \
    }                                                                           \
    Q_SIGNAL void name##Changed();                                              \
                                                                                \
private:                                                                        \
    void name##DidSet(const Type& previous);                                    \
    Type m_##name{};

// For value types without an equality: every assignment announces a change.
#define VELMORAS_UNCOMPARED_PROPERTY(Type, name, Setter)                        \
    Q_PROPERTY(Type name READ name WRITE Setter NOTIFY name##Changed)           \
public:                                                                         \
    const Type& name() const { return m_##name; }                               \
    void Setter(const Type& value) {                                            \
        m_##name = value;                                                       \
        Q_EMIT name##Changed();                                                 \
    }                                                                           \
    Q_SIGNAL void name##Changed();                                              \
                                                                                \
private:                                                                        \
    Type m_##name{};
