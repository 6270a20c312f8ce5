-- PostgreSQL: the procedures of catalog QUICKWork (schema quickwork), as functions the client calls with
-- EXEC (rewritten to SELECT * FROM name(args)).

-- The service keeps Korea local time.
CREATE FUNCTION quickwork.parcelo_now() RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT CAST(now() AT TIME ZONE 'UTC' + INTERVAL '9 hours' AS timestamp(0))
$$;

-- Neighbourhoods between which only the direct quick run is offered: the same metropolitan city or
-- province, or a pair of areas listed in QuickSingleOnlyPath (either direction).
CREATE FUNCTION quickwork.IsQuickSingleOnlyPath(p_from text, p_to text)
RETURNS TABLE (IsQuickOnlyPath int) LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN length(trim(p_from)) >= 2 AND left(trim(p_from), 2) = left(trim(p_to), 2) THEN 1
        WHEN EXISTS (SELECT 1 FROM quickwork.QuickSingleOnlyPath Q
                     WHERE (trim(p_from) LIKE Q.FromDongPrefix || '%' AND trim(p_to) LIKE Q.ToDongPrefix || '%')
                        OR (trim(p_to) LIKE Q.FromDongPrefix || '%' AND trim(p_from) LIKE Q.ToDongPrefix || '%'))
            THEN 1
        ELSE 0 END
$$;

-- A contract fare matches a neighbourhood or its whole district at each end, in either direction, and the
-- centre codes when the row names them; the most specific row wins.
CREATE FUNCTION quickwork.GetCompanyFixedQBaseCost(p_company int, p_from text, p_to text, p_fromcode int,
                                                   p_tocode int, p_cartype int)
RETURNS TABLE (QuickCost int) LANGUAGE sql STABLE AS $$
    SELECT F.QuickCost FROM quickwork.CompanyFixedQBaseCost F,
        (SELECT trim(p_from) AS a, left(trim(p_from), 5) || '00000' AS ad,
                trim(p_to) AS b, left(trim(p_to), 5) || '00000' AS bd) K
    WHERE F.CompanyID = p_company AND F.CarType = p_cartype
      AND ((F.FromDongCode IN (K.a, K.ad) AND F.ToDongCode IN (K.b, K.bd)
            AND F.FromAgentCode IN (0, p_fromcode) AND F.ToAgentCode IN (0, p_tocode))
        OR (F.FromDongCode IN (K.b, K.bd) AND F.ToDongCode IN (K.a, K.ad)
            AND F.FromAgentCode IN (0, p_tocode) AND F.ToAgentCode IN (0, p_fromcode)))
    ORDER BY (CASE WHEN F.FromDongCode IN (K.a, K.b) THEN 1 ELSE 0 END)
           + (CASE WHEN F.ToDongCode IN (K.a, K.b) THEN 1 ELSE 0 END) DESC,
             (CASE WHEN F.FromDongCode IN (K.a, K.ad) THEN 0 ELSE 1 END), F.SID
    LIMIT 1
$$;

CREATE FUNCTION quickwork.GetCustomerFixedQBaseCost(p_from text, p_to text, p_fromcode int, p_tocode int,
                                                    p_cartype int)
RETURNS TABLE (QuickCost int) LANGUAGE sql STABLE AS $$
    SELECT F.QuickCost FROM quickwork.CustomerFixedQBaseCost F,
        (SELECT trim(p_from) AS a, left(trim(p_from), 5) || '00000' AS ad,
                trim(p_to) AS b, left(trim(p_to), 5) || '00000' AS bd) K
    WHERE F.CarType = p_cartype
      AND ((F.FromDongCode IN (K.a, K.ad) AND F.ToDongCode IN (K.b, K.bd)
            AND F.FromAgentCode IN (0, p_fromcode) AND F.ToAgentCode IN (0, p_tocode))
        OR (F.FromDongCode IN (K.b, K.bd) AND F.ToDongCode IN (K.a, K.ad)
            AND F.FromAgentCode IN (0, p_tocode) AND F.ToAgentCode IN (0, p_fromcode)))
    ORDER BY (CASE WHEN F.FromDongCode IN (K.a, K.b) THEN 1 ELSE 0 END)
           + (CASE WHEN F.ToDongCode IN (K.a, K.b) THEN 1 ELSE 0 END) DESC,
             (CASE WHEN F.FromDongCode IN (K.a, K.ad) THEN 0 ELSE 1 END), F.SID
    LIMIT 1
$$;

-- The next number for a code pair and day. The upsert takes the row lock, so concurrent callers are
-- served one after the other and never receive the same number. An impossible date or a code that is not
-- three characters gives 0.
CREATE FUNCTION quickwork.CreateNewInvoice(p_year int, p_month int, p_day int, p_from text, p_to text)
RETURNS TABLE (SeqNo int) LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    d date;
    n int;
BEGIN
    IF p_year IS NULL OR p_month IS NULL OR p_day IS NULL OR p_year < 1 OR p_month NOT BETWEEN 1 AND 12
       OR p_day NOT BETWEEN 1 AND 31 OR length(coalesce(p_from, '')) <> 3 OR length(coalesce(p_to, '')) <> 3 THEN
        RETURN QUERY SELECT 0;
        RETURN;
    END IF;
    d := make_date(p_year, p_month, 1) + (p_day - 1);
    IF extract(month FROM d) <> p_month THEN
        RETURN QUERY SELECT 0;
        RETURN;
    END IF;
    INSERT INTO quickwork.InvoiceSequence AS S (FromCode, ToCode, SeqDate, SeqNo)
    VALUES (p_from, p_to, d, 1)
    ON CONFLICT (FromCode, ToCode, SeqDate) DO UPDATE SET SeqNo = S.SeqNo + 1
    RETURNING S.SeqNo INTO n;
    RETURN QUERY SELECT n;
END
$$;

-- A customer changed the main row of an order: the dispatch desk is told through the modify log.
CREATE FUNCTION quickwork.OrderAddToModify(p_receipt bigint) RETURNS void LANGUAGE sql AS $$
    INSERT INTO quickwork.ReceiptModifyLog (ReceiptID, ModifyTime) VALUES (p_receipt, quickwork.parcelo_now())
$$;

-- The rider who has taken a leg, 0 when none has.
CREATE FUNCTION quickwork.GetQuickTransferringRiderNo(p_receipt bigint, p_pathorder int)
RETURNS TABLE (RiderNo int) LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT D.nAcceptRiderNo FROM quickwork.ReceiptDispatch D
                     WHERE D.ReceiptID = p_receipt AND D.PathOrder = p_pathorder), 0)
$$;
