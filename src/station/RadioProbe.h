#pragma once
// One poll of a station's port: is a radio there? The probe opens the port, sends the handshake's
// wake-up byte and program request, and waits as long as a link waits for the answer. A radio
// that accepts the request is sent the end frame at once and nothing else, so a poll never
// identifies, reads or writes a radio and leaves none in programming mode. No answer is no radio,
// and nobody is told or asked. The port is closed again before the result is told.

#include "radio/ComPorts.h"
#include "radio/SerialLink.h"

#include <QObject>
#include <QString>
#include <memory>

struct TProbeResult {
    enum TKind { Answered, NoAnswer, PortFailed };
    TKind Kind = NoAnswer;
    QString PortProblem;  // PortFailed: why, in the language in force
};

class TRadioProbe final : public QObject {
    Q_OBJECT
public:
    TRadioProbe(std::unique_ptr<TSerialLink> port, TLinkPort linkPort);
    ~TRadioProbe() override;
    TRadioProbe(const TRadioProbe&) = delete;
    TRadioProbe& operator=(const TRadioProbe&) = delete;

    // Starts the poll; finished follows once, never from within this call. Destroying the probe
    // ends the poll untold.
    void Start();

signals:
    void finished(const TProbeResult& result);

private:
    void sendProgramByte(int index);
    void takeBytes();
    void finish(TProbeResult result);

    std::unique_ptr<TSerialLink> m_port;
    const TLinkPort m_linkPort;
    QByteArray m_answer;  // bytes since the program request went out
    bool m_requestSent = false;
    bool m_done = false;
};
