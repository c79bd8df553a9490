#pragma once
// An OSC message: an address pattern and an ordered list of typed arguments. The pattern is compiled
// into a regular expression, so a message also matches plain addresses against its wildcards.
#include <QList>
#include <QMetaType>
#include <QRegularExpression>
#include <QString>

#include "qoscvalue.h"

class QIODevice;
class QOscBundle;
class QOscMessagePrivate;

class QOscMessage : public QList<QOscValue> {
 public:
  QOscMessage();
  explicit QOscMessage(const QString& pattern);
  QOscMessage(const QOscMessage& other);
  QOscMessage(QOscMessage&& other) noexcept;
  ~QOscMessage();
  QOscMessage& operator=(const QOscMessage& other);
  QOscMessage& operator=(QOscMessage&& other) noexcept;
  void swap(QOscMessage& other) noexcept;

  bool isValid() const;
  QString pattern() const;
  void setPattern(const QString& pattern);
  QRegularExpression matcher() const;
  bool match(const QString& address) const;

  QOscMessage& operator<<(const QOscValue& v);
  QOscMessage& operator+=(const QOscValue& v);
  QOscMessage operator+(const QOscValue& v) const;
  QOscBundle operator+(const QOscMessage& other) const;
  QOscValue& operator[](int i);
  const QOscValue& operator[](int i) const;

  // Arguments only: the patterns are not compared.
  bool operator==(const QOscMessage& other) const;
  bool operator!=(const QOscMessage& other) const { return !(*this == other); }

  QByteArray package() const;
  void package(QIODevice* dev) const;
  // A message read from the start of the data (or the device's position; what was read is consumed). Data cut
  // short or with padding that is not zero gives an empty message, which is not valid, and the reason in error.
  // Without a type-tag string, or with an unknown tag, the rest of the data is one blob argument.
  static QOscMessage read(const QByteArray& data, QOsc::ReadError* error = nullptr);
  static QOscMessage read(QIODevice* dev, QOsc::ReadError* error = nullptr);

 private:
  friend class QOscMessagePrivate;
  friend class QOscBundlePrivate;
  QOscMessagePrivate* d;
};

Q_DECLARE_METATYPE(QOscMessage)
