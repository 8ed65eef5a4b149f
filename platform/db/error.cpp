/*
 * Turns engine failures into something a user can read. classifyCodes() reduces a list of engine
 * codes and an operating system error number to one ErrorKind, and turkishMessage() maps the kind
 * to a sentence, with sharper wording where the codes held by the Error allow it. failureReason()
 * sits on top and accepts any exception, joining that sentence with the exception's own text.
 * Nothing here keeps state between calls.
 */
#include "platform/db/error.h"

#include <ibase.h>

#include <cerrno>

namespace db {

// The text is kept as UTF-8 in the base class, which is why failureReason() decodes what() as
// UTF-8.
Error::Error(ErrorKind kind, const QString &text, qint64 code, QVector<qint64> codes, QString sqlState, int osError)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_code(code), m_codes(std::move(codes)),
      m_sqlState(std::move(sqlState)), m_osError(osError)
{
    // A caller that gives only the main code still gets a list holding it, so a search of the list
    // finds it. The parameter codes has been moved from by now; only the member may be read.
    if (m_codes.isEmpty() && m_code != 0)
        m_codes.append(m_code);
}

// The first matching test wins, so the order of the tests is part of the result: one failure often
// carries several codes, and the more telling ones must be asked about before the general ones. An
// empty list gives Other, whatever osError says.
ErrorKind classifyCodes(const QVector<qint64> &codes, int osError)
{
    auto has = [&](qint64 c) { return codes.contains(c); };
    if (codes.isEmpty())
        return ErrorKind::Other;
    // The engine's write of a page (an I/O error with ENOSPC) and the backup's own "free disk space exhausted".
    if (osError == ENOSPC || has(isc_gbak_disk_space_ex))
        return ErrorKind::DiskFull;
    // A no-wait row conflict comes as "deadlock / update conflicts with concurrent update"; a
    // conflict over a locked object (a table in use) as lock_conflict or obj_in_use.
    if (has(isc_already_opened) || has(isc_instance_conflict) || has(isc_gbak_db_in_use))
        return ErrorKind::InUse;
    if (has(isc_login) || has(isc_login_error))
        return ErrorKind::WrongLogin;
    if (has(isc_unique_key_violation) || has(isc_no_dup))
        return ErrorKind::UniqueViolation;
    // The leading code decides between the two conflicts. A list that starts with
    // isc_lock_conflict is a LockConflict even if isc_deadlock follows; one that starts with
    // isc_deadlock and has isc_lock_conflict further down is a Deadlock.
    const qint64 first = codes.first();
    if (first == isc_lock_conflict)
        return ErrorKind::LockConflict;
    if (has(isc_deadlock) || has(isc_update_conflict))
        return ErrorKind::Deadlock;
    if (has(isc_lock_conflict) || has(isc_obj_in_use))
        return ErrorKind::LockConflict;
    // Values that do not fit, whether numbers or text, share one kind; turkishMessage(const Error
    // &) tells them apart again by their codes.
    if (has(isc_arith_except) || has(isc_exception_integer_overflow) || has(isc_numeric_out_of_range)
        || has(isc_string_truncation) || has(isc_transliteration_failed)
        || has(isc_exception_float_overflow) || has(isc_exception_integer_divide_by_zero))
        return ErrorKind::Arithmetic;
    if (has(isc_network_error) || has(isc_net_connect_err) || has(isc_net_read_err)
        || has(isc_net_write_err) || has(isc_conn_lost) || has(isc_att_shutdown) || has(isc_unavailable)
        || has(isc_net_connect_listen_err) || has(isc_net_lookup_err) || has(isc_connect_reject)
        || has(isc_shutdown))
        return ErrorKind::ConnectionFailed;
    // Asked before the I/O codes, so a file that was opened but cannot be read as a database is
    // called damaged, not missing.
    if (has(isc_bad_db_format) || has(isc_wrong_ods) || has(isc_badodsver) || has(isc_bad_checksum)
        || has(isc_badpage) || has(isc_db_corrupt) || has(isc_bug_check)
        // a header whose bytes are garbage reads as an encrypted database (we never encrypt one)
        || has(isc_no_crypt_plugin))
        return ErrorKind::DatabaseDamaged;
    // What is left of the I/O errors counts as a database that could not be found or opened; a
    // refused permission is also of this kind and gets its own wording from osError later.
    if (has(isc_io_error) || has(isc_io_open_err))
        return ErrorKind::DatabaseMissing;
    return ErrorKind::Other;
}

QString turkishMessage(ErrorKind kind)
{
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // kind without a sentence. Other leaves the switch for the general sentence below.
    switch (kind) {
    case ErrorKind::Deadlock:
        return QStringLiteral("Kayıt aynı anda başka bir işlem tarafından değiştirildi. İşlemi tekrar deneyin.");
    case ErrorKind::UniqueViolation:
        return QStringLiteral("Aynı değere sahip bir kayıt zaten var.");
    case ErrorKind::Arithmetic:
        return QStringLiteral("Sayı çok büyük, metin çok uzun ya da desteklenmeyen bir karakter içeriyor.");
    case ErrorKind::LockConflict:
        return QStringLiteral("Kayıt şu anda başka bir işlem tarafından kullanılıyor. Biraz sonra tekrar deneyin.");
    case ErrorKind::InUse:
        return QStringLiteral("Veri tabanı başka bir program ya da sunucu tarafından kullanılıyor.");
    case ErrorKind::ConnectionFailed:
        return QStringLiteral("Veri tabanı sunucusuna bağlantı kurulamadı.");
    case ErrorKind::WrongLogin:
        return QStringLiteral("Veri tabanı kullanıcı adı veya şifresi hatalı.");
    case ErrorKind::DatabaseMissing:
        return QStringLiteral("Veri tabanı dosyası bulunamadı ya da açılamadı.");
    case ErrorKind::DatabaseDamaged:
        return QStringLiteral("Veri tabanı dosyası bozuk ya da geçerli bir veri tabanı değil.");
    case ErrorKind::LibraryMissing:
        return QStringLiteral("Firebird istemci kütüphanesi bulunamadı.");
    case ErrorKind::UnknownParameter:
        return QStringLiteral("Sorguda olmayan bir parametre kullanıldı.");
    case ErrorKind::DiskFull:
        return QStringLiteral("Diskte yer kalmadığı için kayıt yazılamadı. Diskte yer açıp tekrar deneyin.");
    case ErrorKind::Other:
        break;
    }
    return QStringLiteral("Veri tabanı işlemi sırasında bir hata oluştu.");
}

QString turkishMessage(const Error &error)
{
    // Arithmetic covers several causes, so the codes pick the sentence. A division by zero matches
    // none of the three tests and falls through to the sentence for the whole kind.
    if (error.kind() == ErrorKind::Arithmetic) {
        if (error.hasCode(isc_transliteration_failed))
            return QStringLiteral("Metinde Türkçe karakter setinde (WIN1254) bulunmayan bir karakter var (örneğin bir "
                                  "emoji). Bu karakteri silip tekrar deneyin.");
        if (error.hasCode(isc_string_truncation))
            return QStringLiteral("Yazılan metin, alanın alabileceği uzunluktan uzun. Metni kısaltıp tekrar deneyin.");
        if (error.hasCode(isc_numeric_out_of_range) || error.hasCode(isc_exception_integer_overflow)
            || error.hasCode(isc_exception_float_overflow))
            return QStringLiteral("Sayı, alanın alabileceği değerden büyük.");
    }
    if (error.kind() == ErrorKind::DatabaseMissing && (error.osError() == EACCES || error.osError() == EPERM))
        return QStringLiteral("Veri tabanı dosyası açılamadı: dosyayı okuma ya da yazma izni yok.");
    return turkishMessage(error.kind());
}

QString failureReason(const std::exception &error)
{
    const QString own = QString::fromUtf8(error.what()).trimmed();
    const auto *e = dynamic_cast<const Error *>(&error);
    // An exception from elsewhere has no kind to translate, so its own text is returned alone, and
    // that may be empty.
    if (!e)
        return own;
    const QString turkish = turkishMessage(*e);
    // The Turkish sentence comes first and the technical text on the next line. When the text is
    // empty or is that same sentence, it is shown once.
    return own.isEmpty() || own == turkish ? turkish : turkish + QStringLiteral("\r\n") + own;
}

} // namespace db
