#pragma once
#include "qoscbundle.h"
#include "qoscwire_p.h"

class QOscBundlePrivate {
 public:
  QOSC_BLOCK_ALLOCATED
  explicit QOscBundlePrivate(QOscBundle* q) : q(q) {}
  QOscBundlePrivate(QOscBundle* q, const QOscBundlePrivate& other) : q(q), time(other.time) {}

  QByteArray write() const;
  // depth counts the bundles around this one; deeper ones than kMaxDepth are skipped.
  void load(QOscReader& in, int depth = 0);
  quint64 timeTag() const { return time; }
  QOscValue timeValue() const;
  // Time tags only; other values leave the time as it is.
  void setTime(const QOscValue& t);
  // The next element of a bundle, read as a message.
  static QOscMessage readElement(QOscReader& in);

  static constexpr int kMaxDepth = 8;

  QOscBundle* q;
  // The time tag itself (a value of its own would cost every bundle an allocation); 1 means immediately.
  quint64 time = 1;
};
