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
  quint64 timeTag() const;
  // The next element of a bundle, read as a message.
  static QOscMessage readElement(QOscReader& in);

  static constexpr int kMaxDepth = 8;

  QOscBundle* q;
  QOscValue time = QOscValue::asap();
};
