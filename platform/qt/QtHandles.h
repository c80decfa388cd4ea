// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The Qt object behind a component of the layer, for tests and benchmarks.

#include "platform/widgets/Classes.h"

#include <QObject>
#include <QWidget>

namespace platform::qt {

// The component's toolkit object as T (QWidget, QLineEdit, QLabel, QPushButton, QTimer); null
// when it is not one.
template <class T = QWidget> T* Handle(const TComponent& component) {
    return qobject_cast<T*>(static_cast<QObject*>(component.Handle()));
}

} // namespace platform::qt
