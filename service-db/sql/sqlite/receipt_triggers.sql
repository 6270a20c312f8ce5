-- SQLite: the main row of an order keeps its first leg's estimated pick-up time and whether a company
-- settles it on account. Made for the live tables ({P} empty) and the history tables ({P} = H).

CREATE TRIGGER {P}ReceiptDetail_FirstPickupInsert AFTER INSERT ON {P}ReceiptDetail WHEN NEW.PathOrder = 1
BEGIN
    UPDATE {P}ReceiptMain SET FirstRsptFromTime = NEW.RsptFromTime WHERE ReceiptID = NEW.ReceiptID;
END;
CREATE TRIGGER {P}ReceiptDetail_FirstPickupUpdate AFTER UPDATE OF RsptFromTime ON {P}ReceiptDetail
WHEN NEW.PathOrder = 1
BEGIN
    UPDATE {P}ReceiptMain SET FirstRsptFromTime = NEW.RsptFromTime WHERE ReceiptID = NEW.ReceiptID;
END;
CREATE TRIGGER {P}ReceiptMainCash_TrustInsert AFTER INSERT ON {P}ReceiptMainCash
BEGIN
    UPDATE {P}ReceiptMain SET IsFromTrustPay = (NEW.FromTrustPay <> 0), IsToTrustPay = (NEW.ToTrustPay <> 0)
    WHERE ReceiptID = NEW.ReceiptID;
END;
CREATE TRIGGER {P}ReceiptMainCash_TrustUpdate AFTER UPDATE OF FromTrustPay, ToTrustPay ON {P}ReceiptMainCash
BEGIN
    UPDATE {P}ReceiptMain SET IsFromTrustPay = (NEW.FromTrustPay <> 0), IsToTrustPay = (NEW.ToTrustPay <> 0)
    WHERE ReceiptID = NEW.ReceiptID;
END;
