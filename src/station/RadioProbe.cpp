#include "station/RadioProbe.h"

#include "radio/PortProblem.h"
#include "radio/RadioLink.h"

#include <QTimer>

TRadioProbe::TRadioProbe(std::unique_ptr<TSerialLink> port, TLinkPort linkPort)
    : m_port(std::move(port))
    , m_linkPort(std::move(linkPort))
{
    connect(m_port.get(), &TSerialLink::dataAvailable, this, &TRadioProbe::takeBytes);
    connect(m_port.get(), &TSerialLink::hangUp, this,
            [this] { finish({TProbeResult::PortFailed, PortOpenProblem(m_linkPort.Device)}); });
}

TRadioProbe::~TRadioProbe()
{
    m_port->Close();
}

void TRadioProbe::Start()
{
    QString problem;
    if (!OpenLinkPort(*m_port, m_linkPort, problem)) {
        QTimer::singleShot(0, this, [this, problem] { finish({TProbeResult::PortFailed, problem}); });
        return;
    }
    m_port->Flush();
    if (!m_port->Send(QByteArray(1, static_cast<char>(WakeUpByte)))) {
        QTimer::singleShot(0, this, [this] { finish({TProbeResult::PortFailed, PortOpenProblem(m_linkPort.Device)}); });
        return;
    }
    QTimer::singleShot(WakeUpPauseMs, Qt::PreciseTimer, this, [this] { sendProgramByte(0); });
}

void TRadioProbe::sendProgramByte(int index)
{
    if (m_done)
        return;
    if (!m_port->Send(ProgramRequest.mid(index, 1))) {
        finish({TProbeResult::PortFailed, PortOpenProblem(m_linkPort.Device)});
        return;
    }
    if (index + 1 < ProgramRequest.size()) {
        QTimer::singleShot(ProgramBytePauseMs, Qt::PreciseTimer, this, [this, index] { sendProgramByte(index + 1); });
        return;
    }
    m_requestSent = true;
    QTimer::singleShot(TryTimeMs, this, [this] { finish({TProbeResult::NoAnswer, {}}); });
}

void TRadioProbe::takeBytes()
{
    const QByteArray bytes = m_port->ReadAll();
    if (!m_requestSent || m_done)
        return;  // nothing the request asked for
    m_answer += bytes;
    // As the link takes it: the acknowledge as the first or the second byte. Anything else is
    // left to the answer time, so a radio that refuses the request counts as none.
    if (m_answer.left(2).contains(static_cast<char>(AckByte))) {
        m_port->Send(QByteArray(1, static_cast<char>(EndByte)));
        finish({TProbeResult::Answered, {}});
    }
}

void TRadioProbe::finish(TProbeResult result)
{
    if (m_done)
        return;
    m_done = true;
    m_port->Close();  // the end frame still goes out first
    emit finished(result);
}
