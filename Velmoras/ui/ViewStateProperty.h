#pragma once

#include <QObject>

// VL_STATE_PROPERTY(Type, name, setName) declares a readable and writable notifying property
// `name` with its change signal `nameChanged`; the setter announces a change only when the
// value differs. Types with commas need an alias.
#define VL_STATE_PROPERTY(Type, name, Setter)                                   \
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
