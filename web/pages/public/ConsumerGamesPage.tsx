// "/games": the PC and PS5 game lists with their availability and prices.

import { Gamepad2, Monitor } from "lucide-react";
import { queryKeys } from "@/data/queryKeys";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui/card";
import { Skeleton } from "@/ui/skeleton";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/ui/tabs";
import { AvailabilityLine } from "./AvailabilityBar";
import { usePublicList, type AvailabilityRow, type PriceRow } from "./publicData";

interface PublicGame {
  id: string;
  name: string;
  description?: string | null;
  imageUrl?: string | null;
  category: string;
}

const TABS = [
  { value: "pc", category: "PC", label: "PC Gaming", icon: Monitor },
  { value: "ps5", category: "PS5", label: "PS5 Gaming", icon: Gamepad2 },
] as const;

export function ConsumerGamesPage() {
  const games = usePublicList<PublicGame>(queryKeys.consumerGames);
  const availability = usePublicList<AvailabilityRow>(queryKeys.consumerAvailability, true);
  const pricing = usePublicList<PriceRow>(queryKeys.consumerPricing);

  if (games.isLoading || availability.isLoading || pricing.isLoading) {
    return (
      <div className="space-y-4 p-6">
        <Skeleton className="h-10 w-1/3" />
        <Skeleton className="h-64" />
      </div>
    );
  }

  const hasPc = availability.list.some((row) => row.category === "PC");
  return (
    <div className="mx-auto max-w-5xl space-y-4 p-6">
      <h1 className="text-3xl font-bold" data-testid="heading-games">
        Games Library
      </h1>
      <p className="text-muted-foreground">
        Explore our collection of games and check real-time availability
      </p>
      <Tabs defaultValue="pc">
        <TabsList data-testid="tabs-list">
          {TABS.map(({ value, label, icon: Icon }) => (
            <TabsTrigger key={value} value={value} data-testid={`tab-${value}`}>
              <Icon className="mr-1 h-4 w-4" aria-hidden="true" />
              {label}
            </TabsTrigger>
          ))}
        </TabsList>
        {TABS.map(({ value, category }) => {
          const row = availability.list.find((r) => r.category === category);
          const prices = pricing.list.filter((p) => p.category === category);
          const list = games.list.filter((g) => g.category === category);
          const key = category.toLowerCase();
          const Icon = hasPc ? Monitor : Gamepad2;
          return (
            <TabsContent key={value} value={value} className="space-y-4">
              <Card data-testid={`card-availability-${key}`}>
                <CardHeader>
                  <CardTitle className="flex items-center gap-2">
                    <Icon className="h-5 w-5" aria-hidden="true" />
                    Real-Time Availability
                  </CardTitle>
                </CardHeader>
                <CardContent className="space-y-4">
                  {row && <AvailabilityLine row={row} />}
                  {prices.length > 0 && (
                    <div>
                      <div className="mb-2 font-medium">Pricing</div>
                      <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
                        {prices.map((price) => (
                          <div
                            key={price.id ?? price.duration}
                            className="rounded-md border p-2 text-center"
                            data-testid={`pricing-${key}-${price.duration}`}
                          >
                            <div className="text-xs text-muted-foreground">{price.duration}</div>
                            <div className="font-semibold">₹{price.price}</div>
                          </div>
                        ))}
                      </div>
                    </div>
                  )}
                </CardContent>
              </Card>
              {list.length === 0 ? (
                <Card>
                  <CardContent className="py-8 text-center text-muted-foreground">
                    No {category} games listed yet
                  </CardContent>
                </Card>
              ) : (
                <div className="grid gap-4 md:grid-cols-3">
                  {list.map((game) => (
                    <Card key={game.id} className="overflow-hidden" data-testid={`game-${game.id}`}>
                      {game.imageUrl && (
                        <div className="aspect-video overflow-hidden">
                          <img
                            src={game.imageUrl}
                            alt={game.name}
                            data-testid={`img-${game.id}`}
                            className="h-full w-full object-cover"
                          />
                        </div>
                      )}
                      <CardContent className="p-3">
                        <div className="font-medium" data-testid={`text-name-${game.id}`}>
                          {game.name}
                        </div>
                        {game.description && (
                          <p
                            className="text-sm text-muted-foreground"
                            data-testid={`text-description-${game.id}`}
                          >
                            {game.description}
                          </p>
                        )}
                      </CardContent>
                    </Card>
                  ))}
                </div>
              )}
            </TabsContent>
          );
        })}
      </Tabs>
    </div>
  );
}
