-- PostgreSQL: the views of schema prc3_quickwork, which the common catalog's statements name with the
-- prefix prc3_QuickWork.

-- Live and finished orders for the order state list. ReceiptTime is when the service took the order.
CREATE VIEW prc3_quickwork.MINI_GetOrderList AS
    SELECT M.ReceiptID, M.Invoice, M.FromCustName, M.FromMobilePhone, M.ToCustName, M.ToMobilePhone,
           C.TotalCost, trim(F.FromSiguName || ' ' || F.FromDongName) AS FromLocName,
           trim(L.ToSiguName || ' ' || L.ToDongName) AS ToLocName, M.OrderTime, M.OrderTime AS ReceiptTime,
           M.FromCustID, M.ToCustID, M.MiniReceiptCustID AS OrderCustID, M.FromCompanyID, M.ToCompanyID,
           M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId, M.CmpSpecToSectionId,
           M.IsCancel, 0 AS IsHistory
    FROM quickwork.ReceiptMain M
    LEFT JOIN quickwork.ReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    LEFT JOIN quickwork.ReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN quickwork.ReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder
    UNION ALL
    SELECT M.ReceiptID, M.Invoice, M.FromCustName, M.FromMobilePhone, M.ToCustName, M.ToMobilePhone,
           C.TotalCost, trim(F.FromSiguName || ' ' || F.FromDongName), trim(L.ToSiguName || ' ' || L.ToDongName),
           M.OrderTime, M.OrderTime, M.FromCustID, M.ToCustID, M.MiniReceiptCustID, M.FromCompanyID,
           M.ToCompanyID, M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId,
           M.CmpSpecToSectionId, M.IsCancel, 1
    FROM kcommon.HReceiptMain M
    LEFT JOIN kcommon.HReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    LEFT JOIN kcommon.HReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN kcommon.HReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder;

-- Payout requests with the names of their state, way of payment and bank, and the points the customer
-- holds now (PayAccount).
CREATE VIEW prc3_quickwork.MINI_CCM_RequestHistory AS
    SELECT R.RequestID, R.RequestCustID, R.RequestCustName, R.RequestCustMiniID, R.RequestTime,
           R.IsRequestCancel, R.RequestCancel, R.IsPayed, R.PayClerkNo, R.PayClerkName, R.PayTime, R.IsDenied,
           R.DenyTime, R.DenyDesc, R.PayState, coalesce(S.PayStateName, '') AS PayStateName,
           coalesce(T.PayTypeName, '') AS PayTypeName, R.PayPoint, coalesce(C.AccountPoint, 0) AS PayAccount,
           coalesce(B.BankName, '') AS BankName, R.BankAccountNo, R.BankAccountName, R.PayLinkID1,
           R.PayType, R.BankCode
    FROM kcommon.CCM_PayRequest R
    LEFT JOIN kcommon.CCM_PayState S ON S.PayState = R.PayState
    LEFT JOIN kcommon.CCM_PayType T ON T.PayType = R.PayType
    LEFT JOIN kcommon.CCM_BankCode B ON B.BankCode = R.BankCode
    LEFT JOIN kcommon.Customer C ON C.CustID = R.RequestCustID;
