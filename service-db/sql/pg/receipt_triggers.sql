-- PostgreSQL: the main row of an order keeps its first leg's estimated pick-up time and whether a company
-- settles it on account. Made for the live tables (schema quickwork, {P} empty) and the history tables
-- (schema kcommon, {P} = H); {S} is the schema.

CREATE FUNCTION {S}.{P}receipt_first_pickup() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.PathOrder = 1 THEN
        UPDATE {S}.{P}ReceiptMain SET FirstRsptFromTime = NEW.RsptFromTime WHERE ReceiptID = NEW.ReceiptID;
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER {P}ReceiptDetail_FirstPickup AFTER INSERT OR UPDATE OF RsptFromTime ON {S}.{P}ReceiptDetail
    FOR EACH ROW EXECUTE FUNCTION {S}.{P}receipt_first_pickup();

CREATE FUNCTION {S}.{P}receipt_trust() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE {S}.{P}ReceiptMain
    SET IsFromTrustPay = CASE WHEN NEW.FromTrustPay <> 0 THEN 1 ELSE 0 END,
        IsToTrustPay = CASE WHEN NEW.ToTrustPay <> 0 THEN 1 ELSE 0 END
    WHERE ReceiptID = NEW.ReceiptID;
    RETURN NULL;
END
$$;
CREATE TRIGGER {P}ReceiptMainCash_Trust AFTER INSERT OR UPDATE OF FromTrustPay, ToTrustPay ON {S}.{P}ReceiptMainCash
    FOR EACH ROW EXECUTE FUNCTION {S}.{P}receipt_trust();
