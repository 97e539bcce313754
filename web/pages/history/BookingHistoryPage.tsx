// "Booking History": the archived bookings, one entry per booking, grouped
// by customer or group booking and then by day. Reads only.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { Calendar, FileText, Percent, User } from "lucide-react";
import { Fragment, memo, useCallback, useEffect, useMemo, useState } from "react";
import { useServerClock } from "@/app/clock/useServerClock";
import type { BookingHistoryEntry } from "@/data/records";
import type { BookingHistoryOpening } from "@/data/storage/historyOpening";
import { readFoodLines } from "@/data/storage/foodLines";
import { useReadFailureToast } from "@/shared/useReadFailureToast";
import { Accordion, AccordionContent, AccordionItem, AccordionTrigger } from "@/ui/accordion";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent } from "@/ui/card";
import { Input } from "@/ui/input";
import { listItemPlace } from "@/ui/row-places";
import { useVirtualRows } from "@/ui/virtual-rows";
import { BookingDetailDialog } from "./BookingDetailDialog";
import {
  entriesParts,
  entryTotal,
  filterHistory,
  groupEntryCount,
  groupHeaderName,
  groupHistory,
  groupTotal,
  historyDuration,
  leadEntry,
  longTime,
  plural,
  rupees,
  sectionDayText,
  shownNames,
  type CustomerGroup,
  type EntryParts,
  type HistorySection,
} from "./bookingHistoryView";
import { historyOpeningQuery, holdsWholeHistory, wholeHistoryQuery } from "./historyQueries";

export { readHistoryAhead } from "./historyQueries";

const EMPTY: BookingHistoryEntry[] = [];

const headerDate = new Intl.DateTimeFormat("en-IN", {
  weekday: "short",
  day: "numeric",
  month: "short",
  year: "numeric",
});

// Only the customer groups on screen are drawn; a closed one is about this high.
const groupHeight = () => 72;

interface HistoryView {
  /** "Total: <n> bookings". */
  count: number;
  /** How many groups the list holds; only `groups` of them may be known yet. */
  groupCount: number;
  groups: CustomerGroup[];
}

// Grouping a year of history takes a noticeable moment, so the page opened
// again over the same read (the cached one) draws the grouping it made last
// time: the whole list's, and the last search's.
let viewsOf: { entries: readonly BookingHistoryEntry[]; views: Map<string, HistoryView> } | null =
  null;

function historyView(entries: readonly BookingHistoryEntry[], search: string, day: string) {
  if (viewsOf?.entries !== entries) viewsOf = { entries, views: new Map() };
  const key = `${search}\u0000${day}`;
  let view = viewsOf.views.get(key);
  if (!view) {
    const kept = filterHistory(entries, search, day);
    const groups = groupHistory(kept);
    view = { count: kept.length, groupCount: groups.length, groups };
    for (const other of viewsOf.views.keys()) if (other !== "\u0000") viewsOf.views.delete(other);
    viewsOf.views.set(key, view);
  }
  return view;
}

const openingViews = new WeakMap<BookingHistoryOpening, HistoryView>();

/** The whole list's first groups and counts, until the whole history is read. */
function openingView(opening: BookingHistoryOpening): HistoryView {
  let view = openingViews.get(opening);
  if (!view) {
    view = {
      count: opening.bookings,
      groupCount: opening.groups,
      groups: groupHistory(opening.entries),
    };
    openingViews.set(opening, view);
  }
  return view;
}

function EntryCard({
  entry,
  parts,
  shownName,
  showPhone,
  onDetail,
}: {
  entry: BookingHistoryEntry;
  parts: EntryParts;
  shownName: string;
  showPhone: string | null;
  onDetail: () => void;
}) {
  const total = entryTotal(entry);
  const foodCount = readFoodLines(entry.foodOrders).length;
  return (
    <Card className="p-4" data-testid={`card-booking-${entry.bookingId || entry.id}`}>
      <div className="flex items-center justify-between gap-2">
        <div className="flex items-center gap-2">
          <Badge>{entry.category}</Badge>
          <span className="font-semibold">{entry.seatName}</span>
        </div>
        <Badge variant="outline">Paid</Badge>
      </div>
      <p className="mt-2 text-sm text-muted-foreground">
        {longTime(entry.startTime)} · {historyDuration(entry.startTime, entry.endTime)}
      </p>
      <dl className="mt-3 space-y-1 text-sm">
        <div className="flex justify-between">
          <dt className="text-muted-foreground">Customer</dt>
          <dd>{shownName}</dd>
        </div>
        {showPhone && (
          <div className="flex justify-between">
            <dt className="text-muted-foreground">WhatsApp</dt>
            <dd>{showPhone}</dd>
          </div>
        )}
        <div className="flex justify-between">
          <dt className="text-muted-foreground">Session</dt>
          <dd>₹{entry.price}</dd>
        </div>
        {foodCount > 0 && <p className="text-muted-foreground">{plural(foodCount, "food item")}</p>}
      </dl>
      <div className="mt-2 flex flex-wrap gap-x-3 rounded-md border p-2 text-xs">
        <span className="text-green-600">Cash: ₹{parts.cash.toFixed(2)}</span>
        <span className="text-sky-600">UPI: ₹{parts.upi.toFixed(2)}</span>
        <span className="text-violet-600">Card: ₹{parts.card.toFixed(2)}</span>
      </div>
      {(entry.discountApplied || entry.bonusHoursApplied) && (
        <Badge variant="outline" className="mt-2">
          <Percent className="mr-1 h-3 w-3" /> Offer applied
        </Badge>
      )}
      <div className="mt-3 flex justify-between font-bold">
        <span>Total</span>
        <span>{rupees(total)}</span>
      </div>
      <Button variant="outline" className="mt-3 w-full" onClick={onDetail}>
        <FileText className="mr-2 h-4 w-4" /> View Detail
      </Button>
    </Card>
  );
}

function SectionView({
  section,
  parts,
  onDetail,
}: {
  section: HistorySection;
  parts: ReadonlyMap<BookingHistoryEntry, EntryParts>;
  onDetail: (entries: BookingHistoryEntry[]) => void;
}) {
  const lead = leadEntry(section);
  const names = shownNames(section);
  const single = section.entries.length === 1;
  return (
    <div className="space-y-3">
      <div className="flex items-center gap-2">
        <Calendar className="h-4 w-4" />
        <span className="font-medium">{sectionDayText(section.day)}</span>
        <Badge variant="secondary">{plural(section.entries.length, "booking")}</Badge>
      </div>
      <div className="grid gap-3 md:grid-cols-2 xl:grid-cols-3">
        {section.entries.map((entry, i) => (
          <EntryCard
            key={entry.id}
            entry={entry}
            parts={parts.get(entry)!}
            shownName={names[i] ?? entry.customerName}
            showPhone={
              (single || entry === lead) && lead?.whatsappNumber ? lead.whatsappNumber : null
            }
            onDetail={() => onDetail(section.entries)}
          />
        ))}
      </div>
    </div>
  );
}

/** An open group's sections; the shares of a split payment are counted over the group's seats. */
function GroupSections({
  group,
  onDetail,
}: {
  group: CustomerGroup;
  onDetail: (entries: BookingHistoryEntry[]) => void;
}) {
  const parts = useMemo(() => {
    const entries = group.sections.flatMap((section) => section.entries);
    const shown = entriesParts(entries);
    return new Map(entries.map((entry, i) => [entry, shown[i]!]));
  }, [group]);
  return group.sections.map((section) => (
    <SectionView
      key={`${section.day}|${section.key}`}
      section={section}
      parts={parts}
      onDetail={onDetail}
    />
  ));
}

const GroupItem = memo(function GroupItem({
  group,
  onDetail,
}: {
  group: CustomerGroup;
  onDetail: (entries: BookingHistoryEntry[]) => void;
}) {
  const count = groupEntryCount(group);
  return (
    <AccordionItem value={group.key} data-testid={`accordion-customer-${group.key}`}>
      <AccordionTrigger className="px-2">
        <div className="flex flex-1 items-center justify-between gap-3 pr-3">
          <div className="flex items-center gap-2 text-left">
            <User className="h-4 w-4" />
            <span className="font-semibold" data-testid={`text-customer-name-${group.key}`}>
              {groupHeaderName(group)}
            </span>
            <span className="text-sm text-muted-foreground">
              {plural(count, "booking")}
              {` across ${plural(group.sections.length, "date")}`}
            </span>
          </div>
          <Badge>{rupees(groupTotal(group))}</Badge>
        </div>
      </AccordionTrigger>
      <AccordionContent className="space-y-6 px-2">
        <GroupSections group={group} onDetail={onDetail} />
      </AccordionContent>
    </AccordionItem>
  );
});

// Drawn again only when what it shows changes: a controlled input drawn
// again sets its name and type anew, which is a change to the page.
const HistoryFilters = memo(function HistoryFilters({
  search,
  day,
  count,
  onSearch,
  onDay,
}: {
  search: string;
  day: string;
  count: number;
  onSearch: (search: string) => void;
  onDay: (day: string) => void;
}) {
  return (
    <div className="flex flex-wrap items-center gap-3">
      <Input
        className="max-w-md"
        placeholder="Search by customer, seat, phone, or category..."
        data-testid="input-search-history"
        value={search}
        onChange={(e) => onSearch(e.target.value)}
      />
      <Input
        type="date"
        className="w-44"
        aria-label="Filter history by date"
        data-testid="input-date-filter"
        value={day}
        onChange={(e) => onDay(e.target.value)}
      />
      {day !== "" && (
        <Button variant="outline" data-testid="button-clear-date" onClick={() => onDay("")}>
          Clear
        </Button>
      )}
      <span className="text-sm font-medium" data-testid="text-booking-count">
        Total: {count} bookings
      </span>
    </div>
  );
});

export function BookingHistoryPage() {
  const { getTime } = useServerClock();
  const client = useQueryClient();
  const [search, setSearch] = useState("");
  const [day, setDay] = useState("");
  const [detail, setDetail] = useState<BookingHistoryEntry[] | null>(null);

  // A year of history takes a while to read, so the first screen is drawn
  // from the opening read and the whole history is read once it has been
  // painted (or at once when it is cached, or a search or day is chosen).
  const [readWhole, setReadWhole] = useState(() => holdsWholeHistory(client));
  const wantsWhole = readWhole || search !== "" || day !== "";
  const opening = useQuery({ ...historyOpeningQuery, enabled: !wantsWhole });
  const query = useQuery({ ...wholeHistoryQuery, enabled: wantsWhole });
  useReadFailureToast(query.error, "Could not load booking history");
  const openingDone = !opening.isPending;
  useEffect(() => {
    if (readWhole || !openingDone) return;
    let timer = 0;
    const frame = requestAnimationFrame(() => {
      timer = window.setTimeout(() => setReadWhole(true), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      window.clearTimeout(timer);
    };
  }, [readWhole, openingDone]);

  // Until the whole history is there: its first screen when the opening
  // read gave it; a failed read shows the empty list.
  const first = query.data === undefined && !query.isError ? opening.data : undefined;
  const view = useMemo(
    () => (first ? openingView(first) : historyView(query.data ?? EMPTY, search, day)),
    [first, query.data, search, day],
  );
  const { count, groupCount, groups } = view;
  const getItemKey = useCallback((index: number) => groups[index]?.key ?? index, [groups]);
  const drawn = useVirtualRows<HTMLDivElement>({
    count: groupCount,
    estimateSize: groupHeight,
    getItemKey,
    // Two groups beyond the box's edges, as the other long lists.
    overscan: 2,
  });

  if (query.isPending && !first) {
    return (
      <div className="p-6">
        <h1 className="text-3xl font-bold">Booking History</h1>
        <p className="mt-2 text-muted-foreground">Loading...</p>
      </div>
    );
  }

  return (
    <div className="space-y-4 p-6" data-testid="page-history">
      <div className="flex flex-wrap items-start justify-between gap-2">
        <div>
          <h1 className="text-3xl font-bold" data-testid="heading-history">
            Booking History
          </h1>
          <p className="text-muted-foreground">
            View all completed bookings grouped by customer and date
          </p>
        </div>
        <span className="text-sm text-muted-foreground" data-testid="text-current-date">
          {headerDate.format(getTime())}
        </span>
      </div>
      <HistoryFilters search={search} day={day} count={count} onSearch={setSearch} onDay={setDay} />
      <div className="h-[calc(100vh-280px)] overflow-y-auto">
        {groupCount === 0 ? (
          <Card>
            <CardContent className="py-10 text-center text-muted-foreground">
              <p data-testid="text-no-history">
                {search !== ""
                  ? "No bookings found matching your search"
                  : "No booking history yet. Click 'Refresh List' on the Dashboard to archive completed/expired bookings."}
              </p>
            </CardContent>
          </Card>
        ) : (
          <Accordion type="multiple" ref={drawn.listRef} role="list">
            {drawn.paddingTop > 0 && (
              <div aria-hidden="true" style={{ height: drawn.paddingTop }} />
            )}
            {drawn.rows.map((item) => {
              const group = groups[item.index];
              return (
                <Fragment key={item.key}>
                  {item.gapBefore > 0 && (
                    <div aria-hidden="true" style={{ height: item.gapBefore }} />
                  )}
                  {/* The gap between groups is padding, so that it is measured with the group. */}
                  <div
                    ref={drawn.measureRow}
                    data-index={item.index}
                    className="pb-2"
                    {...listItemPlace(item.index, groupCount)}
                  >
                    {/* A group scrolled to before the whole history is read keeps its place. */}
                    {group ? (
                      <GroupItem group={group} onDetail={setDetail} />
                    ) : (
                      <div style={{ height: groupHeight() - 8 }} />
                    )}
                  </div>
                </Fragment>
              );
            })}
            {drawn.paddingBottom > 0 && (
              <div aria-hidden="true" style={{ height: drawn.paddingBottom }} />
            )}
          </Accordion>
        )}
      </div>
      <BookingDetailDialog entries={detail} onClose={() => setDetail(null)} />
    </div>
  );
}
